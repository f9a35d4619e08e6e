#pragma once
// At start-up: a recovery copy left behind by a run that did not end normally
// is offered to the user.
class CardRecovery;
class Document;

// Asks whether to restore the card. Yes: the card comes back as it was, with
// its file name, unsaved; true. No: the copy is moved aside under a dated name
// (not deleted); false. Without a copy nothing is asked; false.
bool offerRecovery(CardRecovery &recovery, Document &doc);

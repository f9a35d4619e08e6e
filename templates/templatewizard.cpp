/*
 * Builds the wizard's state from a TemplateRequest. generate rebuilds the element list from the
 * ticked boxes and the chosen picture, draws layouts over that list, sets the caption and reloads
 * the background, in that order. Elements are numbered from 1, and element() resolves those
 * numbers for the layouts and for forEachPlacedElement.
 */
#include "templates/templatewizard.h"

#include "core/programfolder.h"
#include "core/prompts.h"

namespace {
// Indexed like ticked[0..6]. The two seat boxes, ticked[7] and ticked[8], share one element built
// by templateSeatText.
const char *const FieldTexts[7] = {
    "[Bezeichnung]", "[Aufführung]", "[Ort]", "[Datum und Uhrzeit]", "[Preis]", "[Preis ermäßigt]", "[Kartennummer]",
};

// Reads a picture file; false (and nothing held) when no image results.
bool openPicture(DibHolder &picture, const QString &path)
{
    // OpenDib fills the holder, and an empty holder afterwards is the only sign of failure.
    OpenDib(picture.fill(), path);
    if (!picture.isEmpty())
        return true;
    picture.reset();
    return false;
}
}

QString templateSelectionCaption(int32_t count, int32_t possible)
{
    return QStringLiteral("Dies ist eine zufällige Auswahl von %1 Karten aus %2 möglichen Karten").arg(count).arg(possible);
}

QString templateSeatText(bool seat, bool seat2)
{
    QString text;
    if (seat)
        text = QStringLiteral("[Sitzplatz]");
    if (seat2) {
        // With both seats ticked, the two placeholders are separated by a carriage return
        // (character 13).
        if (!text.isEmpty())
            text += QChar(13);
        text += QStringLiteral("[Sitzplatz 2]");
    }
    return text;
}

TemplateWizard::TemplateWizard() : Label3Text(templateSelectionCaption(0, 0)) {}

TemplateWizard::~TemplateWizard() = default;

const TemplateElement *TemplateWizard::element(int32_t number) const
{
    if (number < 1 || number > TemplateElementCount())
        return nullptr;
    // Number 1 maps to elements_[0].
    return &elements_[size_t(number - 1)];
}

const TemplateLayout &TemplateWizard::selectedLayout() const
{
    static const TemplateLayout none{};
    // A selection out of range gets a static empty layout instead of an index past Layouts.
    if (SelectedTemplate < 0 || SelectedTemplate >= MaxTemplateLayouts)
        return none;
    return Layouts[size_t(SelectedTemplate)];
}

void TemplateWizard::releaseElements()
{
    elements_.clear();
}

void TemplateWizard::appendTextElements(const TemplateRequest &request)
{
    for (size_t i = 0; i < 7; ++i) {
        if (request.ticked[i])
            elements_.push_back({TemplateElement::KindText, QString::fromUtf8(FieldTexts[i]), {}});
    }
    if (request.ticked[7] || request.ticked[8])
        elements_.push_back({TemplateElement::KindText, templateSeatText(request.ticked[7], request.ticked[8]), {}});
}

void TemplateWizard::appendPictureElement(const TemplateRequest &request)
{
    if (request.picture == TemplateRequest::Picture::None || request.picturePath.isEmpty())
        return;
    // The resolved path is both the path that gets loaded and the element's text.
    TemplateElement picture{TemplateElement::KindPicture, resolveProgramPath(request.picturePath), {}};
    // A picture that cannot be read is left out without a message.
    if (openPicture(picture.Picture, picture.Text))
        elements_.push_back(std::move(picture));
}

void TemplateWizard::loadBackground(const TemplateRequest &request)
{
    Background.picture.reset();
    Background.present = false;
    if (!request.background)
        return;
    // The picture is read from the resolved path, but fileName keeps the name as entered. It is
    // stored even when the read fails and present is false.
    Background.present = openPicture(Background.picture, resolveProgramPath(request.backgroundFile));
    Background.fileName = request.backgroundFile;
}

bool TemplateWizard::generate(const TemplateRequest &request, const CellDraw &draw)
{
    releaseElements();
    appendTextElements(request);
    appendPictureElement(request);
    if (elements_.empty()) {
        showMessage(QStringLiteral("Fehler: Keine Elemente ausgesucht!"),
                    QStringLiteral("Bitte wählen Sie erst die Elemente aus, die auf der Karte plaziert werden sollen!"),
                    MsgIcon::Error, MsgOk);
        return false;
    }
    // possible comes from the element count before generateLayouts fills Layouts; both values feed
    // the caption.
    const int32_t possible = possibleLayoutCount(TemplateElementCount());
    TemplateCount = generateLayouts(Layouts, TemplateElementCount(), draw);
    Label3Text = templateSelectionCaption(TemplateCount, possible);
    // The background is loaded last, so a request with no elements returns before this and leaves
    // the previous background in place.
    loadBackground(request);
    return true;
}

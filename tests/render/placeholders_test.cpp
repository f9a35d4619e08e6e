// Placeholder substitution in card texts.
#include "render/placeholders.h"
#include "tests/support/cputime.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Positions in PlaceholderInputs::values and labels. The order must match the field order
// GetRepStr uses, because a case such as "[Ort]" expects the value stored at index Ort (2).
enum Field { Bezeichnung, Auffuehrung, Ort, Datum, Preis, PreisErm, Sitzplatz, Zusatz };

// Baseline inputs shared by every test. Bezeichnung, Ort, Preis and Sitzplatz have values;
// Auffuehrung, Datum, PreisErm and Zusatz stay empty until a case fills them. The ticket label
// "Nr." makes ticket 17 read "Nr. 17".
PlaceholderInputs event()
{
    PlaceholderInputs in;
    in.eventCurrent = true;
    in.values[Bezeichnung] = QStringLiteral("Sommerfest");
    in.values[Ort] = QStringLiteral("Stadthalle");
    in.values[Preis] = QStringLiteral("12,00");
    in.values[Sitzplatz] = QStringLiteral("freie Platzwahl");
    // Each label is the field's name plus a colon, so "<Preis>" becomes "Preis:" and "<Preis
    // ermäßigt>" becomes "Preis ermäßigt:".
    for (size_t i = 0; i < 12; ++i)
        in.labels[i] = EventFieldNames()[qsizetype(i)] + QLatin1Char(':');
    in.ticketLabel = QStringLiteral("Nr.");
    return in;
}

// One table row. tweak changes the baseline inputs before substitution, and ticket and seats go
// straight to GetRepStr.
struct Case {
    const char *name;
    QString text;
    std::function<void(PlaceholderInputs &)> tweak;
    int32_t ticket;
    QStringList seats;
    QString expected;
};

// Builds strings from UTF-8 so that umlauts, "€" and "è" in names and values survive.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(Placeholders, SubstitutionCases)
{
    const auto none = [](PlaceholderInputs &) {};
    const auto emptyPlace = [](PlaceholderInputs &in) { in.values[Ort].clear(); };
    const auto emptyPrice = [](PlaceholderInputs &in) { in.values[Preis].clear(); };
    const auto seatList = [](PlaceholderInputs &in) { in.useSeatList = true; };
    const QStringList twoSeats{s("Reihe 1 Platz 1"), s("Reihe 1 Platz 2")};
    // An empty value removes its placeholder and one following space, so "[Ort] [Preis]" with no
    // place gives "12,00". A label is withheld when its value is empty, but its space stays unless
    // the label itself is empty, so "<Preis> [Preis]" gives " ". With the seat list in use, ticket
    // 2 takes the second seat, while tickets 0 and 3 (past two seats) fall back to the event
    // value.
    const std::vector<Case> cases = {
        {"value at end, empty: only placeholder goes", s("Ort: [Ort]"), emptyPlace, 1, {}, s("Ort: ")},
        {"empty value takes its space", s("[Ort] [Preis]"), emptyPlace, 1, {}, s("12,00")},
        {"case matters", s("[ort]"), none, 1, {}, s("[ort]")},
        {"label and value", s("<Preis> [Preis]"), none, 1, {}, s("Preis: 12,00")},
        {"label withheld keeps its space", s("<Preis> [Preis]"), emptyPrice, 1, {}, s(" ")},
        {"ticket number with label", s("[Kartennummer]"), none, 17, {}, s("Nr. 17")},
        {"ticket number without label", s("[Kartennummer]"),
         [](PlaceholderInputs &in) { in.ticketLabel.clear(); }, 17, {}, s("17")},
        {"negative ticket number", s("#[Kartennummer]"), none, -3, {}, s("#Nr. -3")},
        {"seat beyond list uses event value", s("[Sitzplatz]"), seatList, 3, twoSeats, s("freie Platzwahl")},
        {"seat from list", s("[Sitzplatz]"), seatList, 2, twoSeats, s("Reihe 1 Platz 2")},
        {"seat list unused", s("[Sitzplatz]"), none, 2, twoSeats, s("freie Platzwahl")},
        {"seat list with ticket 0", s("[Sitzplatz]"), seatList, 0, twoSeats, s("freie Platzwahl")},
        {"seat label follows event value, not list", s("<Sitzplatz>|"),
         [](PlaceholderInputs &in) {
             // The list is active and ticket 1 has a seat in it, yet the label disappears because
             // the event's own seat value is empty.
             in.useSeatList = true;
             in.values[Sitzplatz].clear();
         },
         1, twoSeats, s("|")},
        {"no brackets unchanged", s("Eintritt frei"), none, 1, {}, s("Eintritt frei")},
        {"every occurrence", s("[Ort]/[Ort]/[Ort]"), none, 1, {}, s("Stadthalle/Stadthalle/Stadthalle")},
        {"umlaut names", s("[Aufführung]|[Preis ermäßigt]|<Preis ermäßigt>"),
         [](PlaceholderInputs &in) {
             // Field names with umlauts must match exactly; the PreisErm label comes from event()
             // as "Preis ermäßigt:".
             in.values[Auffuehrung] = s("Première");
             in.values[PreisErm] = s("8,00");
         },
         1, {}, s("Première|8,00|Preis ermäßigt:")},
        {"empty label drops the following space", s("<Ort> x"),
         [](PlaceholderInputs &in) { in.labels[Ort].clear(); }, 1, {}, s("x")},
        {"lines kept", s("[Ort]\r\n[Datum und Uhrzeit] Uhr"),
         [](PlaceholderInputs &in) { in.values[Datum] = s("1.5.2025 20:00"); }, 1, {},
         s("Stadthalle\r\n1.5.2025 20:00 Uhr")},
        // A value is searched again for later fields and the ticket number, not earlier ones.
        {"value holding a later placeholder", s("[Bezeichnung]"),
         [](PlaceholderInputs &in) { in.values[Bezeichnung] = s("Fest in [Ort] #[Kartennummer]"); }, 4, {},
         s("Fest in Stadthalle #Nr. 4")},
        {"value holding an earlier placeholder", s("[Ort]"),
         [](PlaceholderInputs &in) { in.values[Ort] = s("[Bezeichnung]"); }, 1, {}, s("[Bezeichnung]")},
        // Removing a placeholder can join a new one; the search from the start finds it.
        {"placeholder formed by a removal", s("[O[Ort]rt]"), emptyPlace, 1, {}, s("")},
    };
    // Each case starts from a fresh event(), so one tweak never leaks into the next case.
    for (const Case &c : cases) {
        PlaceholderInputs in = event();
        c.tweak(in);
        EXPECT_EQ(GetRepStr(c.text, in, c.ticket, c.seats), c.expected) << c.name;
    }
}

// Text inserted as a value or label is not searched again for the placeholder it replaced.
// "[Ort]!" therefore stays once per place instead of growing without end.
TEST(Placeholders, ValueContainingItsOwnPlaceholderEndsAfterOneReplacement)
{
    PlaceholderInputs in = event();
    in.values[Ort] = s("[Ort]!");
    EXPECT_EQ(GetRepStr(s("a [Ort] b [Ort]"), in, 1, {}), s("a [Ort]! b [Ort]!"));
    in.labels[Preis] = s("<Preis><Preis>");
    EXPECT_EQ(GetRepStr(s("<Preis>"), in, 1, {}), s("<Preis><Preis>"));
    // The ticket label is joined to the number with a space, giving "[Kartennummer] 5".
    in.ticketLabel = s("[Kartennummer]");
    EXPECT_EQ(GetRepStr(s("[Kartennummer]"), in, 5, {}), s("[Kartennummer] 5"));
}

namespace {

// The substitution as first written: after each replacement the text is searched
// again from just before the replaced spot. Quadratic, but plainly right; the
// linear pass must give the same text for every input.
void replaceEachByRepeatedSearch(QString &text, const QString &placeholder, const QString &value, bool emptyValue)
{
    // keptFrom and keptTo mark the span of the last inserted value. A match lying wholly inside
    // that span is skipped, so a value holding its own placeholder is not replaced again.
    const qsizetype len = placeholder.size();
    qsizetype from = 0, keptFrom = -1, keptTo = -1;
    // Each replacement costs one unit; a skipped match only moves from forward. The loop therefore
    // ends after at most the text's starting length plus 64 replacements.
    qsizetype budget = text.size() + 64;
    while (budget > 0) {
        const qsizetype at = text.indexOf(placeholder, from);
        if (at < 0)
            return;
        if (at >= keptFrom && at + len <= keptTo) {
            from = at + 1;
            continue;
        }
        qsizetype removed = len;
        // An empty value also takes one following space, so no double space remains where the
        // field was.
        if (emptyValue && at + len < text.size() && text.at(at + len) == QLatin1Char(' '))
            ++removed;
        text.replace(at, removed, value);
        --budget;
        keptFrom = at;
        keptTo = at + value.size();
        // The search restarts len - 1 characters before the replaced spot, so it finds a
        // placeholder joined across the removal. For "[O[Ort]rt]" with an empty place, removing at
        // 2 leaves "[Ort]"; the search restarts at max(0, 2 - 5 + 1) = 0, and the match at 0 lies
        // outside the empty kept span [2, 2), so it too is removed.
        from = qMax<qsizetype>(0, at - len + 1);
    }
}

// Fields are processed in order, label before value, and the ticket number last. A value is
// therefore searched again for later fields but never for earlier ones. A label appears only when
// its value is non-empty, and the seat field goes through seatForTicket.
QString substituteByRepeatedSearch(QString text, const PlaceholderInputs &in, int32_t ticket, const QStringList &seats)
{
    for (int f = 1; f <= EventFieldCount; ++f) {
        const QString name = eventFieldName(f);
        const QString &value = in.values[size_t(f - 1)], &label = in.labels[size_t(f - 1)];
        replaceEachByRepeatedSearch(text, '<' + name + '>', value.isEmpty() ? QString() : label, label.isEmpty());
        const QString shown = f == FieldSitzplatz ? seatForTicket(seats, in.useSeatList, ticket, value) : value;
        replaceEachByRepeatedSearch(text, '[' + name + ']', shown, shown.isEmpty());
    }
    // The label and a space precede the number, e.g. "Nr. -3" for ticket -3. false means no
    // following space is ever removed.
    const QString number = (in.ticketLabel.isEmpty() ? QString() : in.ticketLabel + ' ') + QString::number(ticket);
    replaceEachByRepeatedSearch(text, QStringLiteral("[Kartennummer]"), number, false);
    return text;
}

} // namespace

TEST(Placeholders, LinearPassMatchesTheRepeatedSearchOnRandomTexts)
{
    // Pieces that make, break and join placeholders across values and removals.
    const QStringList pieces = {"[Ort]", "<Ort>", "[", "]", "<", ">", "O", "rt", "Ort]", "[Or", " ", "x",
                                "[Preis]", "[Kartennummer]", "[Bezeichnung]", "Kartennummer]", "[Sitzplatz]", ""};
    // The fixed seed produces the same 4000 inputs on every run, so a failure repeats.
    std::mt19937 random(14);
    const auto make = [&](int maxPieces) {
        QString s;
        // From 0 to maxPieces pieces, and the empty piece can also be drawn, so empty values and
        // texts occur.
        const int n = int(random() % unsigned(maxPieces + 1));
        for (int i = 0; i < n; ++i)
            s += pieces[qsizetype(random() % unsigned(pieces.size()))];
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        PlaceholderInputs in = event();
        in.values[Ort] = make(3);
        in.labels[Ort] = make(2);
        in.values[Preis] = make(2);
        in.values[Bezeichnung] = make(2);
        in.ticketLabel = make(1);
        in.useSeatList = random() % 2;
        const QStringList seats{make(2), make(2)};
        const QString text = make(12);
        // Tickets 0 to 3 against two seats cover no seat, both listed seats and a ticket past the
        // list.
        const int32_t ticket = int32_t(random() % 4);
        // Stops at the first mismatch and prints the text, place and label that caused it.
        ASSERT_EQ(GetRepStr(text, in, ticket, seats), substituteByRepeatedSearch(text, in, ticket, seats))
            << "text " << text.toStdString() << " place " << in.values[Ort].toStdString() << " label "
            << in.labels[Ort].toStdString();
    }
}

TEST(Placeholders, ManyPlaceholdersWithLongValuesTakeLinearTime)
{
    // Thousands of placeholders each replaced by a long value: the repeated
    // search moves the growing text once per placeholder; one pass does not.
    PlaceholderInputs in = event();
    // Each "[Ort]<Preis>|" becomes 1000 + 6 ("Preis:") + 1 characters, which gives the expected
    // size of 2000 × 1007.
    in.values[Ort] = QString(1000, QLatin1Char('o'));
    const QString out = GetRepStr(QStringLiteral("[Ort]<Preis>|").repeated(2000), in, 1, {});
    ASSERT_EQ(out.size(), 2000 * (1000 + 6 + 1));
    // The 1008 characters are the first place, "Preis:|" and the first 'o' of the next place,
    // which shows the copies join with nothing between them.
    EXPECT_EQ(out.first(1008), in.values[Ort] + QStringLiteral("Preis:|") + QLatin1Char('o'));
    // Values of 100 characters keep the texts small enough for the caches.
    in.values[Ort] = QString(100, QLatin1Char('o'));
    // Compares 1500 placeholders with 6000; a ratio under LinearGrowthLimit counts as linear.
    const double growth = growthOfFourfoldWork(
        [&](int placeholders) { GetRepStr(QStringLiteral("[Ort]<Preis>|").repeated(placeholders), in, 1, {}); }, 1500);
    EXPECT_LT(growth, LinearGrowthLimit);
}

TEST(Placeholders, ALimitCutsTheTextWithoutBuildingWhatLiesBeyond)
{
    PlaceholderInputs in = event();
    const QString text = QStringLiteral("<Ort> [Ort], [Kartennummer]");
    const QString full = GetRepStr(text, in, 7, {});
    ASSERT_EQ(full, QStringLiteral("Ort: Stadthalle, Nr. 7"));
    // A text that stays within the limit throughout comes out whole; a lower
    // limit cuts the text before and after each step.
    // The longest step's text is "Ort: Stadthalle, [Kartennummer]", 31 characters.
    EXPECT_EQ(GetRepStr(text, in, 7, {}, 31), full);
    // The 31-character step text is cut to 30, which drops the closing "]", so no ticket
    // placeholder is left to replace.
    EXPECT_EQ(GetRepStr(text, in, 7, {}, 30), QStringLiteral("Ort: Stadthalle, [Kartennummer"));
    // The text is cut to "<Ort>" before any step; the label then yields "Ort:", and the space
    // after it was already gone.
    EXPECT_EQ(GetRepStr(text, in, 7, {}, 5), QStringLiteral("Ort:"));   // "<Ort>" only
    // Both places are filled before the cut: 10 characters of the first and 2 of the second.
    EXPECT_EQ(GetRepStr(QStringLiteral("[Ort][Ort]"), in, 7, {}, 12), QStringLiteral("StadthalleSt"));
    // A limit of 0 gives an empty result.
    EXPECT_EQ(GetRepStr(text, in, 7, {}, 0), QString());

    // 2000 places of 100 000 characters would be 200 million characters.
    in.values[Ort] = QString(100000, QLatin1Char('x'));
    // The cut keeps the first 65536 characters, which all come from the first place.
    const QString cut = GetRepStr(QStringLiteral("[Ort]").repeated(2000), in, 1, {}, 65536);
    EXPECT_EQ(cut, QString(65536, QLatin1Char('x')));
    // The capacity bound shows the result never grew toward the full 200 million characters.
    EXPECT_LT(cut.capacity(), 2 * 65536 + 100000);
}

// Millimetre fields take "." and "," as the decimal separator in any locale,
// and a ticket type whose grid reaches beyond the page is not taken unasked.
#include "tests/support/testsupport.h"
#include "ui/KalibrateUnit1.h"
#include "ui/NewETypFUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program runs in German, where "." groups thousands.
class GermanLocale {
public:
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(previous_); }

private:
    // Default-constructed before the constructor body runs, so it holds the default locale in
    // force before German is set, and the destructor puts that locale back for later tests.
    QLocale previous_;
};

// selectAll makes the typed text replace the current value instead of being inserted into it, and
// the Tab click moves focus away so the spin box finishes editing and commits the text to value().
void typeInto(QDoubleSpinBox *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

} // namespace

// Under German defaults "." would otherwise group thousands; here a lone "." or "," is the decimal
// point, and where both occur the expectations treat the last one as decimal and the earlier one
// as grouping, so "1.234,5" reads 1234.5 and "1,000.5" reads 1000.5.
TEST(LengthFields, TypedDotAndCommaAreDecimalSeparators)
{
    const GermanLocale german;
    TNewETypForm form;
    TKalForm calibration;
    form.show();
    calibration.show();
    const struct {
        QDoubleSpinBox *field;
        const char *typed;
        double value;
    } cases[] = {
        {form.BrED, "13.5", 13.5},  {form.BrED, "13,5", 13.5},   {form.RLED, "0.25", 0.25},
        {form.AHED, "1.234,5", 1234.5}, {form.RLED, "1,000.5", 1000.5},
        {calibration.BreitEd, "100.5", 100.5}, {calibration.LinksEd, "3,2", 3.2},
    };
    for (const auto &c : cases) {
        typeInto(c.field, QString::fromLatin1(c.typed));
        // Object name and typed text are streamed so a failure names the exact case.
        EXPECT_DOUBLE_EQ(c.field->value(), c.value) << c.field->objectName().toStdString() << " " << c.typed;
    }
}

TEST(LengthFields, PastedNumbersWithEitherSeparator)
{
    const GermanLocale german;
    TNewETypForm form;
    form.show();
    // Ctrl+V goes through the clipboard, a different input path from typed keys, and both
    // spellings must land on 97.5.
    for (const char *pasted : {"97.5", "97,5"}) {
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        form.BrED->setFocus();
        form.BrED->selectAll();
        QTest::keyClick(form.BrED, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(form.BrED, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(form.BrED->value(), 97.5) << pasted;
    }
}

TEST(LengthFields, GridBeyondThePageIsTakenOnlyWhenTheUserAgrees)
{
    // Prompts raised by the form are answered from the queue set with answer(), and each shown
    // prompt is recorded for last() and seen().
    ScriptedPrompts prompts;
    TNewETypForm form;
    // A fixed 210 × 297 mm page keeps the fit check independent of any real printer.
    form.pageSize = [] { return PageSizeMm{210, 297}; };
    auto *ok = form.findChild<QPushButton *>(QStringLiteral("OkBitBtn1"));
    ASSERT_NE(ok, nullptr);

    // 3 × 90 mm do not fit across A4: the third column falls off.
    form.BrED->setValue(90);
    form.HoED->setValue(55);
    form.AnzHED->setValue(3);
    form.AnzVED->setValue(5);
    form.show();
    // Declining the question must keep the dialog open with nothing accepted.
    prompts.answer(MsgNo);
    ok->click();
    EXPECT_TRUE(form.isVisible());
    // With 3 columns and 5 rows there are 15 cards; the third column of 5 falls off, while 5 × 55
    // = 275 mm fits in the 297 mm height.
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("5 von 15 Eintrittskarten passen nicht auf die Seite (210,0 × 297,0 mm) und werden "
                             "abgeschnitten. Wollen Sie den Kartentyp trotzdem übernehmen?"));
    EXPECT_EQ(prompts.last().buttons, MsgYes | MsgNo);
    EXPECT_EQ(prompts.last().icon, MsgIcon::Question);

    prompts.answer(MsgYes);
    ok->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // A grid that fits to the millimetre closes without a question.
    form.AnzHED->setValue(2);
    // Five rows of 59.4 mm make exactly 297 mm, so reaching the page edge exactly still counts as
    // fitting.
    form.RLED->setValue(15);
    form.HoED->setValue(59.4);
    form.show();
    // Counting the prompts before the click shows that no new question appeared after it.
    const size_t asked = prompts.seen().size();
    ok->click();
    EXPECT_EQ(prompts.seen().size(), asked);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

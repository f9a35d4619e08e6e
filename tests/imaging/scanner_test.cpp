/*
 * Tests the scanner layer against SANE's test backend: listing and choosing devices, scanning
 * pages in several modes and depths, telling the user when no device exists, and refusing handles
 * that were never issued. The fixtures hold the backend setup and the user-message sink for the
 * life of one test, and undo both in their destructors. scanOnePage starts a scan, waits for the
 * queued scanFinished notification, and claims the picture through GetScanedDib with the handle
 * that notification carries. Options set in a test persist until the backend fixture is destroyed,
 * so each test sets every option it relies on.
 */
#include "imaging/TwainIO2.h"
#include "imaging/imagingnotifier.h"
#include "tests/imaging/imagingfixtures.h"
#include "tests/support/sanetestbackend.h"
#include "tests/support/testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <set>
#include <gtest/gtest.h>

namespace {

// SANE's test backend with two devices and a colour test pattern.
class SaneTestBackend {
public:
    // The no-scanner test passes false so that the library finds no device.
    explicit SaneTestBackend(bool withTestBackend = true)
    {
        // The 50 dpi here is only the starting value: a test that needs another resolution
        // overrides it with setScannerOption, as the colour-page test does with 100 dpi.
        configureSaneTestBackend(withTestBackend, "number_of_devices 2\n"
                                                  "test-picture \"Color pattern\"\n"
                                                  "resolution 50.0\n");
    }
    // Clearing the options here keeps a mode, depth, resolution or scan area set by one test from
    // reaching the next one.
    ~SaneTestBackend() { clearScannerOptions(); }
};

// Collects what the library tells the user.
class MessageLog {
public:
    MessageLog()
    {
        // The previous sink is kept so the destructor can put it back; messages are appended in
        // the order the library sends them.
        previous_ = setScannerMessageSink([this](const QString &text) { messages.append(text); });
    }
    ~MessageLog() { setScannerMessageSink(previous_); }
    QStringList messages;

private:
    ScannerMessageSink previous_;
};

// Scans one page and fetches the picture the finished-scan notification names.
bool scanOnePage(OwnedDib &out, std::vector<int> *progress = nullptr)
{
    // Both spies exist before the scan starts, so no emission made during or after the call can be
    // missed.
    QSignalSpy progressSpy(&ImagingNotifier::instance(), &ImagingNotifier::progress);
    QSignalSpy finishedSpy(&ImagingNotifier::instance(), &ImagingNotifier::scanFinished);
    TWAIN_ScanImage(nullptr);
    // Finished scans arrive like a window message: after the call returned.
    if (!finishedSpy.isEmpty())
        ADD_FAILURE() << "scan finished was not queued";
    // A signal already caught right after the call was emitted synchronously; that is recorded as
    // a failure but the picture is still fetched. Otherwise the notification is awaited for up to
    // 5 seconds, and a timeout means no picture.
    if (finishedSpy.isEmpty() && !finishedSpy.wait(5000))
        return false;
    // Progress is collected only when the caller asked for it; the first argument of each emission
    // is the percentage.
    if (progress)
        for (const auto &args : progressSpy)
            progress->push_back(args.at(0).toInt());
    // The handle is the first argument of the first finished notification.
    const quintptr handle = finishedSpy.at(0).at(0).value<quintptr>();
    // A result of 1 means the picture was handed over into out.
    EXPECT_EQ(GetScanedDib(out.dib, handle), 1);
    // A handle gives its picture once.
    DibImage again;
    // A second claim on the same handle returns 0 and leaves the picture without pixel data.
    EXPECT_EQ(GetScanedDib(again, handle), 0);
    EXPECT_EQ(again.Bits, nullptr);
    return out.dib.Bits != nullptr;
}

// Reads every pixel row by row, so two pictures compare equal only when their sizes and all their
// values match.
std::vector<int32_t> pixelsOf(const DibImage &dib)
{
    std::vector<int32_t> values;
    for (int y = 0; y < dib.Info->header.biHeight; ++y)
        for (int x = 0; x < dib.Info->header.biWidth; ++x)
            values.push_back(getpixel(dib, x, y));
    return values;
}

} // namespace

TEST(Scanner, ListsTheTestDevicesAndRemembersTheChoice)
{
    TestFolder folder;
    SaneTestBackend backend;
    // The backend is configured for two devices; the first is named "test:0".
    const QList<ScannerDevice> devices = listScanners();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].name, "test:0");

    QList<ScannerDevice> offered;
    // With nothing chosen yet in the fresh folder, the chooser is handed an empty current name.
    // Returning a name selects that device.
    const ScannerChooser previous = setScannerChooser([&](const QList<ScannerDevice> &list, const QString &current) {
        offered = list;
        EXPECT_TRUE(current.isEmpty());
        return std::optional<QString>("test:1");
    });
    TWAIN_SelectScanner(nullptr);
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(selectedScanner(), "test:1");

    // Cancelling the list keeps the choice.
    setScannerChooser([](const QList<ScannerDevice> &, const QString &current) {
        EXPECT_EQ(current, "test:1");
        return std::optional<QString>();
    });
    // An empty optional stands for a cancelled list; the chooser now sees "test:1" as the current
    // choice.
    TWAIN_SelectScanner(nullptr);
    EXPECT_EQ(selectedScanner(), "test:1");
    // Restores the chooser that was active before the test replaced it.
    setScannerChooser(previous);
}

TEST(Scanner, ScansAColourPageIntoA24BitPictureWithProgressTo100)
{
    TestFolder folder;
    SaneTestBackend backend;
    // 1 inch x 2 inches at 100 dpi; small reads so that progress moves.
    setScannerOption("resolution", 100);
    // The scan area is in millimetres: 25.4 mm is 1 inch and 50.8 mm is 2 inches.
    setScannerOption("br-x", 25.4);
    setScannerOption("br-y", 50.8);
    // A read limit of 3000 bytes splits the page into many reads, so progress is reported many
    // times and not only at 0 and 100.
    setScannerOption("read-limit", true);
    setScannerOption("read-limit-size", 3000);
    OwnedDib pic;
    std::vector<int> progress;
    ASSERT_TRUE(scanOnePage(pic, &progress));
    EXPECT_EQ(pic.dib.Info->header.biBitCount, 24);
    // The test backend makes 98 x 200 pixels of 1 x 2 inches at 100 dpi.
    EXPECT_EQ(pic.dib.Info->header.biWidth, 98);
    EXPECT_EQ(pic.dib.Info->header.biHeight, 200);
    // The colour pattern is not one flat colour.
    const auto pixels = pixelsOf(pic.dib);
    // More than four distinct pixel values show that a pattern was scanned and not one flat
    // colour.
    EXPECT_GT(std::set<int32_t>(pixels.begin(), pixels.end()).size(), 4u);

    // At least ten reports that start at 0, end at 100 and never go down.
    ASSERT_GE(progress.size(), 10u);
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST(Scanner, GreyAndColourPagesOfEveryDepthAndFrameOrder)
{
    TestFolder folder;
    SaneTestBackend backend;
    setScannerOption("br-x", 30.0);
    setScannerOption("br-y", 20.0);
    // Mode, depth and three-pass are set again for every scan, because options stay in force
    // between the scans of one test.
    auto scanWith = [](const char *mode, int depth, bool threePass, OwnedDib &out) {
        setScannerOption("mode", QString::fromLatin1(mode));
        setScannerOption("depth", depth);
        setScannerOption("three-pass", threePass);
        return scanOnePage(out);
    };
    OwnedDib colour8, colour16, colourThreePass, grey8, grey16;
    ASSERT_TRUE(scanWith("Color", 8, false, colour8));
    ASSERT_TRUE(scanWith("Color", 16, false, colour16));
    ASSERT_TRUE(scanWith("Color", 8, true, colourThreePass));
    ASSERT_TRUE(scanWith("Gray", 8, false, grey8));
    ASSERT_TRUE(scanWith("Gray", 16, false, grey16));
    EXPECT_EQ(colour16.dib.Info->header.biBitCount, 24);
    // The test backend draws its pattern differently at 16 bits: compare the layout only.
    EXPECT_EQ(colour16.dib.Info->header.biWidth, colour8.dib.Info->header.biWidth);
    EXPECT_EQ(colour16.dib.Info->header.biHeight, colour8.dib.Info->header.biHeight);
    // A three-pass scan sends its colours as separate frames; once assembled, it must match the
    // single-pass 8-bit scan pixel for pixel.
    EXPECT_EQ(pixelsOf(colourThreePass.dib), pixelsOf(colour8.dib));
    EXPECT_EQ(grey8.dib.Info->header.biBitCount, 8);
    EXPECT_EQ(grey8.dib.Info->colors[200].rgbRed, 200); // grey ramp
    EXPECT_EQ(grey8.dib.Info->header.biWidth, colour8.dib.Info->header.biWidth);
    // A 16-bit grey scan also comes out as an 8-bit picture.
    EXPECT_EQ(grey16.dib.Info->header.biBitCount, 8);
    EXPECT_EQ(grey16.dib.Info->header.biHeight, grey8.dib.Info->header.biHeight);
}

TEST(Scanner, WithoutAScannerTheUserIsToldSo)
{
    TestFolder folder;
    SaneTestBackend backend(false);
    MessageLog log;
    QSignalSpy finishedSpy(&ImagingNotifier::instance(), &ImagingNotifier::scanFinished);
    int chooserCalls = 0;
    const ScannerChooser previous = setScannerChooser([&](const QList<ScannerDevice> &, const QString &) {
        ++chooserCalls;
        return std::optional<QString>();
    });
    // With no device, both selecting and scanning report the same message, the chooser is never
    // called and no scan finishes.
    TWAIN_SelectScanner(nullptr);
    TWAIN_ScanImage(nullptr);
    setScannerChooser(previous);
    EXPECT_EQ(chooserCalls, 0);
    ASSERT_EQ(log.messages.size(), 2);
    EXPECT_TRUE(log.messages[0].startsWith("Es wurde kein Scanner gefunden.")) << log.messages[0].toStdString();
    EXPECT_EQ(log.messages[1], log.messages[0]);
    EXPECT_FALSE(finishedSpy.wait(100));
}

TEST(Scanner, ARememberedScannerThatIsGoneFallsBackToTheFirst)
{
    TestFolder folder;
    SaneTestBackend backend;
    // The remembered name matches no device; the scan must still succeed with the first device in
    // the list.
    setSelectedScanner("gone:0"); // no such backend
    setScannerOption("br-x", 10.0);
    setScannerOption("br-y", 10.0);
    OwnedDib pic;
    EXPECT_TRUE(scanOnePage(pic));
}

TEST(Scanner, UnknownHandlesGiveNoPicture)
{
    DibImage dib;
    // A handle that was never issued gives 0 and leaves the picture without pixel data.
    EXPECT_EQ(GetScanedDib(dib, 987654), 0);
    EXPECT_EQ(dib.Bits, nullptr);
}

// The bar properties window: ranges, the width limit and the swatches, the live test, pictures
// picked by double-click, "Default colors" and the write-back of what changed.

#include "dialogs/barswatch.h"
#include "dialogs/upropbar.h"
#include "model/render.h"
#include "test_dialogs_support.h"
#include "testutil.h"

#include <QLineEdit>

namespace {

// Fixture for the bar window: Bar() reaches the window that Dialogs() holds, and the helpers make
// test pictures in dir and compare pictures by colour.
class BarWindow : public DialogWindow
{
  protected:
    // Returned by reference and read both inside the user callback and after Properties() returns,
    // when the closed window still holds its last state.
    TPropBarForm& Bar() const { return *Dialogs().PropBarForm; }
    // A picture file whose top row is `top` and whose other rows are `rest`.
    QString Picture(const char* name, int w, int h, QRgb top, QRgb rest)
    {
        // Every row starts as `rest` and only row 0 is then painted `top`, so a window that keeps
        // more than the top row would show the other colour; Picture("red.bmp", 100, 50, 0xFF0000,
        // 0x0000FF) gives a 100 by 50 file, red on row 0 and blue below.
        QImage image = testutil::SolidImage(w, h, rest);
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, 0, QColor::fromRgb(top));
        const QString file = dir.filePath(QString::fromLatin1(name));
        // EXPECT rather than ASSERT: a failed save marks the test failed, and the path is returned
        // anyway.
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
    static bool SamePixels(const QImage& a, const QImage& b)
    {
        // Size is checked first; converting both sides to RGB888 then compares colours only, so
        // two pictures with the same colours match whatever pixel format each is held in.
        return a.size() == b.size() &&
               a.convertToFormat(QImage::Format_RGB888) == b.convertToFormat(QImage::Format_RGB888);
    }
};

TEST_F(BarWindow, IsFilledFromTheBar)
{
    // Zoom 2 with a 30 by 50 panel size: the window must show the unzoomed 30 and 50, not a zoomed
    // size.
    form->List().SetZoom(2);
    TElement* e = Place(ekBar);
    e->PanelW = 30;
    e->PanelH = 50;
    e->ApplyZoom();
    // Stored order 2 is shown as 3: the window shows one higher than the element holds.
    e->OrderNo = 2;
    e->Value = 42.5f; // halves go to the even neighbour
    // MaxVal also becomes the test value's maximum, 300.
    e->MaxVal = 300;
    e->RedPct = 90;
    e->YellowPct = 40;
    e->GreenPic = QImage(); // no picture: the swatch shows the default one
    user = [&](QDialog& d) {
        EXPECT_EQ(Bar().cxW->value(), 30);
        EXPECT_EQ(Bar().cxH->value(), 50);
        EXPECT_EQ(Bar().cxOrder->value(), 3);
        EXPECT_EQ(Bar().cxValue->value(), 42);
        EXPECT_EQ(Bar().cxValue->maximum(), 300);
        EXPECT_EQ(Bar().cxMaxVal->value(), 300);
        EXPECT_EQ(Bar().cxRPct->value(), 90);
        EXPECT_EQ(Bar().cxYPct->value(), 40);
        EXPECT_TRUE(SamePixels(Bar().shGreen->Picture(), DefaultBarPicture(BarSegment::Green)));
        // Filling the window marks no swatch changed, not even green, whose missing picture was
        // replaced by the default.
        for (const TBarSwatch* s : {Bar().shRed, Bar().shYellow, Bar().shGreen, Bar().shBkg})
            EXPECT_FALSE(Bar().SwatchChanged(s));
        Cancel(d);
    };
    Properties();
    // shown counts the openings of the window; the callback ran once.
    EXPECT_EQ(shown, 1);
    // The ranges of the window.
    EXPECT_EQ(std::pair(Bar().cxRPct->minimum(), Bar().cxRPct->maximum()), std::pair(0, 100));
    EXPECT_EQ(std::pair(Bar().cxYPct->minimum(), Bar().cxYPct->maximum()), std::pair(0, 100));
    EXPECT_EQ(Bar().cxMaxVal->minimum(), 0);
    EXPECT_EQ(Bar().shRed->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Bar().shBkg->size(), QSize(22, 71));
}

// For both the bar and the LED window, a typed 0 is stored as -1, one below what is shown, just as
// stored 2 shows as 3 above.
TEST_F(BarWindow, OrderZeroMeansNoOrderNumber)
{
    for (const quint8 kind : {ekBar, ekLED}) {
        // Cleared on each pass so Place starts from an empty screen; the box is found by object
        // name since the window differs per kind.
        Screen().Clear();
        TElement* e = Place(kind);
        user = [](QDialog& d) {
            Retype(Child<QSpinBox>(d, "cxOrder"), QStringLiteral("0"));
            Ok(d);
        };
        Properties();
        EXPECT_EQ(e->OrderNo, -1) << "kind " << int(kind);
    }
}

// Typing 75 lands at the limit 60, and 61 likewise stores 60; the red, yellow and green swatches
// take the box's width each time while the background stays 22.
TEST_F(BarWindow, WidthIsCappedAndTheSwatchesFollow)
{
    TElement* e = Place(ekBar);
    user = [&](QDialog& d) {
        Retype(Bar().cxW, QStringLiteral("75"));
        EXPECT_EQ(Bar().cxW->value(), 60);
        for (const TBarSwatch* s : {Bar().shRed, Bar().shYellow, Bar().shGreen})
            EXPECT_EQ(s->width(), 60);
        EXPECT_EQ(Bar().shBkg->width(), 22);
        Retype(Bar().cxW, QStringLiteral("12"));
        EXPECT_EQ(Bar().shRed->width(), 12);
        Retype(Bar().cxW, QStringLiteral("61"));
        Ok(d);
    };
    Properties();
    EXPECT_EQ(e->Width, 60);
    EXPECT_EQ(e->PanelW, 60);
}

TEST_F(BarWindow, SizeAndNumbersAreWrittenBackAtTheZoom)
{
    form->List().SetZoom(3);
    TElement* e = Place(ekBar);
    user = [&](QDialog& d) {
        Retype(Bar().cxW, QStringLiteral("10"));
        Retype(Bar().cxH, QStringLiteral("40"));
        Retype(Bar().cxMaxVal, QStringLiteral("200"));
        Retype(Bar().cxValue, QStringLiteral("77"));
        Retype(Bar().cxRPct, QStringLiteral("70"));
        Retype(Bar().cxYPct, QStringLiteral("30"));
        Retype(Bar().cxOrder, QStringLiteral("5"));
        Ok(d);
    };
    Properties();
    // At zoom 3 the element keeps zoomed and panel sizes side by side: 10 by 40 typed gives Width
    // 30 and Height 120, while PanelW and PanelH keep 10 and 40.
    EXPECT_EQ(e->Width, 30);
    EXPECT_EQ(e->Height, 120);
    EXPECT_EQ(e->PanelW, 10);
    EXPECT_EQ(e->PanelH, 40);
    EXPECT_EQ(e->MaxVal, 200);
    EXPECT_FLOAT_EQ(e->Value, 77.0f);
    EXPECT_EQ(e->RedPct, 70);
    EXPECT_EQ(e->YellowPct, 30);
    // Order 5 typed is stored as 4.
    EXPECT_EQ(e->OrderNo, 4);
}

TEST_F(BarWindow, TestValueShowsInThePreviewAtOnceAndCancelLeavesTheBar)
{
    TElement* e = Place(ekBar, 20, 20);
    e->MaxVal = 100;
    e->Value = 10.0f;
    // The main view's image before the window opens, compared later to show that the live test
    // draws only in the window's preview.
    const QImage onScreen = View()->Image();
    // A point 40 % up the bar: inside the green at 50, above it at 10.
    auto greenAt40 = [&] {
        // The row Height * 6 / 10 from the top lies 40 % up the bar; green beating blue there
        // means the filled part reaches it.
        const QColor c = Bar().lbPreview->pixmap().toImage().pixelColor(11, e->Height * 6 / 10);
        return c.green() > c.blue();
    };
    user = [&](QDialog& d) {
        // Previewed() is the window's own copy of the element, so the live test never touches e.
        TElement* preview = Bar().Previewed();
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview, e);
        EXPECT_FALSE(greenAt40());
        Bar().cxValue->setValue(50); // not yet shown: only a click or a key passes it on
        EXPECT_FLOAT_EQ(preview->Value, 10.0f);
        QTest::mouseClick(Bar().cxValue->findChild<QLineEdit*>(), Qt::LeftButton);
        EXPECT_FLOAT_EQ(preview->Value, 50.0f);
        EXPECT_FLOAT_EQ(e->Value, 10.0f) << "the bar itself waits for OK";
        // Half full: the green segment fills the lower half (60 % yellow threshold is above it).
        const QImage image = Bar().lbPreview->pixmap().toImage();
        // Five pixels from the bottom and five from the top: with 50 of 100 the bottom is green
        // and the top shows more blue than green.
        const QColor low = image.pixelColor(11, e->Height - 5);
        const QColor high = image.pixelColor(11, 5);
        EXPECT_GT(low.green(), low.blue());
        EXPECT_GT(high.blue(), high.green());
        EXPECT_TRUE(greenAt40());
        // A key released in a box passes the thresholds and the maximum on as well.
        Bar().cxYPct->setFocus();
        // Down takes the yellow threshold from its starting 60 to 59.
        QTest::keyClick(Bar().cxYPct, Qt::Key_Down);
        EXPECT_EQ(preview->YellowPct, 59);
        Retype(Bar().cxMaxVal, QStringLiteral("150"));
        EXPECT_EQ(preview->MaxVal, 150);
        EXPECT_EQ(Bar().cxValue->maximum(), 100) << "the test value's limit is the one found at opening";
        EXPECT_EQ(View()->Image(), onScreen) << "the screen shows the bar as it is";
        Cancel(d);
    };
    Properties();
    // The bar is as it was when the window opened, and no step was made.
    EXPECT_FLOAT_EQ(e->Value, 10.0f);
    // 60 is the yellow threshold the bar was placed with, the same value the Down key stepped
    // from.
    EXPECT_EQ(e->YellowPct, 60);
    EXPECT_EQ(e->MaxVal, 100);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(form->Project().UndoStack().count(), 0);
}

TEST_F(BarWindow, TestValueThenOkIsOneChange)
{
    TElement* e = Place(ekBar, 20, 20);
    e->MaxVal = 100;
    e->Value = 10.0f;
    user = [&](QDialog& d) {
        Bar().cxValue->setValue(50);
        QTest::mouseClick(Bar().cxValue->findChild<QLineEdit*>(), Qt::LeftButton);
        EXPECT_FALSE(Modified()) << "the live test is no change of the design until OK";
        Ok(d);
    };
    Properties();
    // After OK the tested 50 is stored and the design counts as modified.
    EXPECT_FLOAT_EQ(e->Value, 50.0f);
    EXPECT_TRUE(Modified());
}

TEST_F(BarWindow, PickedPictureBecomesItsTopRowAt24Bits)
{
    TElement* e = Place(ekBar);
    // Only the top row is red; after the pick the swatch holds a 100 by 1 strip in 24-bit RGB888,
    // red from x 0 to 99.
    const QString file = Picture("red.bmp", 100, 50, 0xFF0000, 0x0000FF);
    // pictureName is the name the picture dialog answers with when a swatch is double-clicked.
    pictureName = file;
    user = [&](QDialog& d) {
        QTest::mouseDClick(Bar().shRed, Qt::LeftButton);
        const QImage& strip = Bar().shRed->Picture();
        EXPECT_EQ(strip.size(), QSize(100, 1));
        EXPECT_EQ(strip.format(), QImage::Format_RGB888);
        EXPECT_EQ(strip.pixelColor(0, 0), QColor(255, 0, 0));
        EXPECT_EQ(strip.pixelColor(99, 0), QColor(255, 0, 0));
        EXPECT_TRUE(Bar().SwatchChanged(Bar().shRed));
        EXPECT_EQ(Bar().SwatchFile(Bar().shRed), file);
        EXPECT_FALSE(Bar().SwatchChanged(Bar().shGreen));
        Ok(d);
    };
    Properties();
    EXPECT_EQ(e->RedPic.size(), QSize(100, 1));
    EXPECT_EQ(e->RedPic.pixelColor(50, 0), QColor(255, 0, 0));
    EXPECT_EQ(e->RedPicFile, file);
    // Green was never picked: it gets the default picture's pixels and no file.
    EXPECT_TRUE(SamePixels(e->GreenPic, DefaultBarPicture(BarSegment::Green)));
    EXPECT_TRUE(e->GreenPicFile.isEmpty());

    // Reopened and closed with OK without touching the swatches: the picked picture stays.
    user = Ok;
    // Reopening fills the swatches from the element, so OK without touching them writes back the
    // same red strip and file.
    Properties();
    EXPECT_EQ(e->RedPic.size(), QSize(100, 1));
    EXPECT_EQ(e->RedPicFile, file);
}

TEST_F(BarWindow, PickedPictureThenCancelChangesNothing)
{
    TElement* e = Place(ekBar);
    pictureName = Picture("yellow.bmp", 30, 4, 0xFFFF00, 0xFFFF00);
    user = [&](QDialog& d) {
        QTest::mouseDClick(Bar().shYellow, Qt::LeftButton);
        EXPECT_EQ(Bar().shYellow->Picture().width(), 30);
        Cancel(d);
    };
    Properties();
    EXPECT_TRUE(SamePixels(e->YellowPic, DefaultBarPicture(BarSegment::Yellow)));
    EXPECT_TRUE(e->YellowPicFile.isEmpty());
    // The next opening starts from the element again.
    user = [&](QDialog& d) {
        // 22 wide again, not the 30 of the cancelled pick, and not marked changed.
        EXPECT_EQ(Bar().shYellow->Picture().width(), 22);
        EXPECT_FALSE(Bar().SwatchChanged(Bar().shYellow));
        Ok(d);
    };
    Properties();
    EXPECT_TRUE(e->YellowPicFile.isEmpty());
}

TEST_F(BarWindow, PickingWhatIsNoPicture)
{
    TElement* e = Place(ekBar);
    // A file dialog cancelled: nothing changes.
    pictureName.clear();
    user = [&](QDialog& d) {
        QTest::mouseDClick(Bar().shBkg, Qt::LeftButton);
        EXPECT_FALSE(Bar().SwatchChanged(Bar().shBkg));
        // A file that cannot be decoded: its error, and the swatch as it was.
        pictureName = dir.filePath(QStringLiteral("broken.bmp"));
        testutil::WriteAll(pictureName, "BM broken");
        QTest::mouseDClick(Bar().shBkg, Qt::LeftButton);
        // errors collects the reported messages; exactly one comes from the undecodable file.
        EXPECT_EQ(errors.size(), 1);
        EXPECT_FALSE(Bar().SwatchChanged(Bar().shBkg));
        EXPECT_EQ(Bar().shBkg->Picture().width(), 22);
        // Another kind of file gives an empty picture, recorded with its file.
        pictureName = dir.filePath(QStringLiteral("picture.tga"));
        testutil::WriteAll(pictureName, "tga");
        QTest::mouseDClick(Bar().shBkg, Qt::LeftButton);
        EXPECT_TRUE(Bar().shBkg->Picture().isNull());
        Ok(d);
    };
    Properties();
    // The null picture is written back as it is, not swapped for the default, together with the
    // tga path.
    EXPECT_TRUE(e->BkgPic.isNull());
    EXPECT_EQ(e->BkgPicFile, pictureName);
}

TEST_F(BarWindow, DefaultColorsThenOkEmptiesThePictureFiles)
{
    TElement* e = Place(ekBar);
    const QString file = Picture("any.bmp", 10, 2, 0x123456, 0x123456);
    // All four pictures and files are set, so the window opens with swatches 10 wide, as the first
    // check in the callback shows.
    e->RedPic = e->YellowPic = e->GreenPic = e->BkgPic = testutil::SolidImage(10, 1, 0x123456);
    e->RedPicFile = e->YellowPicFile = e->GreenPicFile = e->BkgPicFile = file;
    user = [&](QDialog& d) {
        EXPECT_EQ(Bar().shRed->Picture().width(), 10);
        // Button3 is the Default colors button: afterwards every swatch counts as changed and
        // carries no file.
        QTest::mouseClick(Bar().Button3, Qt::LeftButton);
        for (const TBarSwatch* s : {Bar().shRed, Bar().shYellow, Bar().shGreen, Bar().shBkg}) {
            EXPECT_TRUE(Bar().SwatchChanged(s));
            EXPECT_TRUE(Bar().SwatchFile(s).isEmpty());
        }
        Ok(d);
    };
    Properties();
    EXPECT_TRUE(e->RedPicFile.isEmpty());
    EXPECT_TRUE(e->YellowPicFile.isEmpty());
    EXPECT_TRUE(e->GreenPicFile.isEmpty());
    EXPECT_TRUE(e->BkgPicFile.isEmpty());
    EXPECT_TRUE(SamePixels(e->RedPic, DefaultBarPicture(BarSegment::Red)));
    EXPECT_TRUE(SamePixels(e->YellowPic, DefaultBarPicture(BarSegment::Yellow)));
    EXPECT_TRUE(SamePixels(e->GreenPic, DefaultBarPicture(BarSegment::Green)));
    EXPECT_TRUE(SamePixels(e->BkgPic, DefaultBarPicture(BarSegment::Bkg)));
    // The element holds its own copies: the dialog's pictures are not shared.
    Bar().shRed->SetPicture(QImage());
    EXPECT_FALSE(e->RedPic.isNull());
}

} // namespace

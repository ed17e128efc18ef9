#include "ui/splashpanel.h"

#include "base/datafolders.h"
#include "document/edits.h"
#include "document/tproject.h"
#include "ui/draghandler.h"
#include "ui/screenview.h"
#include "base/picturepixels.h"
#include "base/urgb.h"
#include "output/animation.h"
#include "output/animationfiles.h"

#include <QLabel>
#include <QTimer>
#include <cmath>
#include <memory>
#include <tuple>

namespace {

// A point of the zoomed panel in panel pixels (rounded down, also left of and above it).
QPoint PanelPoint(QPoint p, int zoom)
{
    return QPoint(int(std::floor(double(p.x()) / zoom)), int(std::floor(double(p.y()) / zoom)));
}

// Each panel pixel as a square of window pixels, as the screens show them.
QImage Magnified(const QImage& picture, int zoom)
{
    if (zoom <= 1 || picture.isNull())
        return picture;
    return picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QRect Zoomed(const QRect& r, int zoom)
{
    return QRect(r.x() * zoom, r.y() * zoom, r.width() * zoom, r.height() * zoom);
}

// The animation preview's look: pixels of the colour of the picture's bottom-left pixel are left out,
// so that the splash screen shows through them.
QPixmap KeyedPixmap(const QImage& picture)
{
    QPixmap pixmap = QPixmap::fromImage(picture);
    if (picture.isNull())
        return pixmap;
    const QColor key = picture.pixelColor(0, picture.height() - 1);
    pixmap.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
    return pixmap;
}

} // namespace

QPixmap TSplashPanel::AnimePixmap() const
{
    const TAnimation& animation = project_.Animation();
    // In panel colours the preview is the frame's file, a plain rectangle: the splash picture and
    // clock fields under it as the frame files hold them, dithered as they are.
    if (TScreenView::PanelColoursShown() && animation.ShownFrame() >= 0)
        return QPixmap::fromImage(Magnified(PanelColours(AnimationFramePicture(project_.Splash(), animation.PreviewPicture(),
                                                                                animation.Position(), project_.Dither())),
                                            Zoom()));
    return KeyedPixmap(Magnified(TScreenView::AsShown(animation.PreviewPicture()), Zoom()));
}

TSplashPanel::TSplashPanel(TProject& project, QWidget* parent)
    : QFrame(parent), project_(project), digits_(LoadClockDigits(ProgramResFolder()))
{
    setObjectName(QStringLiteral("SplashPanel"));
    ImgSplash = new QLabel(this);
    ImgSplash->setObjectName(QStringLiteral("ImgSplash"));
    ITM1 = new QLabel(this);
    ITM1->setObjectName(QStringLiteral("ITM1"));
    ITM1->setProperty(TScreenView::KindProperty, 20);
    ITM2 = new QLabel(this);
    ITM2->setObjectName(QStringLiteral("ITM2"));
    ITM2->setProperty(TScreenView::KindProperty, 21);
    Anime = new QLabel(this);
    Anime->setObjectName(QStringLiteral("Anime"));
    // The animation preview stands in front of the clock fields: the panel draws it over them too.
    Anime->raise();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (project_.Animation().Tick() >= 0)
            Anime->setPixmap(AnimePixmap());
    });

    // The clock fields and the preview share one way of moving: the moves show the drag, and its
    // release makes it one undo step from the state at the press.
    auto clockSince = std::make_shared<TSplash::TClockState>();
    auto field = [this, clockSince](QLabel* label, ClockField which) {
        auto press = std::make_shared<QPoint>();
        new TDragHandler(label, {[this, press, clockSince](QPoint p) {
                                     *press = p;
                                     *clockSince = project_.Splash().ClockState();
                                 },
                                 [this, press, which](QPoint p) {
                                     project_.Splash().DragField(which, PanelPoint(*press, Zoom()),
                                                                 PanelPoint(p, Zoom()));
                                     emit ClockMoved();
                                 },
                                 [this, which, clockSince](QPoint) {
                                     EndClockFieldDrag(project_, *clockSince, which);
                                     emit ClockMoved();
                                 }});
    };
    field(ITM1, ClockField::Hours);
    field(ITM2, ClockField::Minutes);
    auto press = std::make_shared<QPoint>();
    auto animationSince = std::make_shared<TAnimation::TState>();
    new TDragHandler(Anime, {[this, press, animationSince](QPoint p) {
                                 *press = p;
                                 *animationSince = project_.Animation().State();
                             },
                             [this, press](QPoint p) {
                                 project_.Animation().Drag(PanelPoint(*press, Zoom()), PanelPoint(p, Zoom()),
                                                           project_.Splash().ScreenSize());
                                 Anime->move(project_.Animation().Position() * Zoom());
                             },
                             [this, animationSince](QPoint) { EndAnimationDrag(project_, *animationSince); }});
}

void TSplashPanel::Show()
{
    const TSplash& splash = project_.Splash();
    const TAnimation& animation = project_.Animation();
    const int z = Zoom();
    ImgSplash->setGeometry(rect());
    // In panel colours the splash picture is shown as its file holds it, dithered as the project says.
    ImgSplash->setPixmap(QPixmap::fromImage(
        Magnified(TScreenView::PanelColoursShown()
                      ? PanelColours(ScreenPicture(splash.Picture(), splash.ScreenSize(), project_.Dither()))
                      : TScreenView::AsShown(splash.DisplayedPicture()),
                  z)));
    const std::tuple<QLabel*, ClockField, int> fields[] = {{ITM1, ClockField::Hours, SampleHours},
                                                           {ITM2, ClockField::Minutes, SampleMinutes}};
    for (const auto& [label, field, value] : fields) {
        label->setGeometry(Zoomed(splash.FieldRect(field), z));
        label->setPixmap(
            QPixmap::fromImage(Magnified(TScreenView::AsShown(ClockFieldView(splash, field, value, digits_)), z)));
        label->setScaledContents(true);
        label->setVisible(splash.ClockShown());
    }
    Anime->setPixmap(AnimePixmap());
    Anime->setGeometry(Zoomed(QRect(animation.Position(), animation.PreviewSize()), z));
    Anime->setVisible(animation.PreviewVisible());
    Anime->raise();
    if (animation.TimerActive()) {
        Timer1->setInterval(animation.Speed());
        if (!Timer1->isActive())
            Timer1->start();
    } else {
        Timer1->stop();
    }
}

int TSplashPanel::Zoom() const
{
    return qMax(1, int(project_.Screens().Zoom));
}

void TSplashPanel::UseDigitFiles(const QString& folder)
{
    digits_ = LoadClockDigits(folder);
}

void TSplashPanel::StopPreview()
{
    Timer1->stop();
}

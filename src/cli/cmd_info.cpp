/*
 * Runs the "info" command. It loads a project and streams it as JSON to the standard output
 * through a TJsonWriter whose sink writes straight to stdout. The top-level object holds the
 * power-fail screen, then the screens array, then the splash settings; WriteScreen writes each
 * screen with its elements, and WriteElement writes each element. The project's warnings come
 * last, on the error stream, so the standard output carries only the JSON.
 */
#include <QCommandLineParser>
#include <cstdio>

#include "commands.h"
#include "base/codepage.h"
#include "base/jsonwriter.h"
#include "projectload.h"

namespace {

// Fields under their own names, in the order of the names (the order QJsonObject prints them in).
void WriteElement(TJsonWriter& w, const TElement& e)
{
    // Format and Text are passed through FromCodePage before writing. The colour fields are cast
    // to qint64 and Value to double; the other fields are written as they are held.
    w.BeginObject();
    w.Value("AxisColor", qint64(e.AxisColor));
    w.Value("AxisNum", e.AxisNum);
    w.Value("BackColor", qint64(e.BackColor));
    w.Value("BkgPicFile", e.BkgPicFile);
    w.Value("BlinkInterval", e.BlinkInterval);
    w.Value("FontBold", e.FontBold);
    w.Value("FontItalic", e.FontItalic);
    w.Value("FontName", e.FontName);
    w.Value("FontSize", e.FontSize);
    w.Value("Format", FromCodePage(e.Format));
    w.Value("GreenPicFile", e.GreenPicFile);
    w.Value("Kind", e.Kind);
    w.Value("LedMode", e.LedMode);
    w.Value("MaxVal", e.MaxVal);
    w.Value("OffColor", qint64(e.OffColor));
    w.Value("OnColor", qint64(e.OnColor));
    w.Value("OrderNo", e.OrderNo);
    w.Value("PanelH", e.PanelH);
    w.Value("PanelW", e.PanelW);
    w.Value("PanelX", e.PanelX);
    w.Value("PanelY", e.PanelY);
    w.Value("PenColor", qint64(e.PenColor));
    w.Value("RedPct", e.RedPct);
    w.Value("RedPicFile", e.RedPicFile);
    w.Value("Reserved", e.Reserved);
    w.Value("ScaleH", e.ScaleH);
    w.Value("ScaleW", e.ScaleW);
    w.Value("ShapeType", e.ShapeType);
    w.Value("ShowAsAxis", e.ShowAsAxis);
    w.Value("Text", FromCodePage(e.Text));
    w.Value("TextColor", qint64(e.TextColor));
    w.Value("Value", double(e.Value));
    w.Value("YellowPct", e.YellowPct);
    w.Value("YellowPicFile", e.YellowPicFile);
    w.EndObject();
}

// key is nullptr for the items of the screens array, which take no name. The power-fail screen is
// written under "powerFail".
void WriteScreen(TJsonWriter& w, const char* key, const TLCD& s)
{
    w.BeginObject(key);
    w.Value("BackgroundColor", qint64(s.BackgroundColor));
    w.Value("BackgroundFile", s.BackgroundFile);
    w.Value("Landscape", s.Landscape);
    w.BeginArray("elements");
    for (const auto& e : s.Elements())
        WriteElement(w, *e);
    w.EndArray();
    w.EndObject();
}

void WriteSplash(TJsonWriter& w, const SplashSettings& s)
{
    w.BeginObject("splash");
    w.Value("ClockBackColor", qint64(s.ClockBackColor));
    w.Value("ClockDigitColor", qint64(s.ClockDigitColor));
    w.Value("ClockShown", s.ClockShown);
    w.Value("ClockTransparent", s.ClockTransparent);
    w.Value("DigitHeight", s.DigitHeight);
    w.Value("DigitWidth", s.DigitWidth);
    w.Value("GifFile", s.GifFile);
    w.Value("GifLeft", s.GifLeft);
    w.Value("GifLoaded", s.GifLoaded);
    w.Value("GifTop", s.GifTop);
    w.Value("HoursLeft", s.HoursLeft);
    w.Value("HoursTop", s.HoursTop);
    w.Value("MinutesLeft", s.MinutesLeft);
    w.Value("MinutesTop", s.MinutesTop);
    w.EndObject();
}

int RunInfo(const QStringList& args)
{
    QCommandLineParser parser;
    // process() rather than parse(): on an unknown option it prints the parser's error and ends
    // the program, so no usage line follows.
    parser.process(QStringList{"info"} + args);
    if (parser.positionalArguments().size() != 1) {
        Err() << "usage: tarvolt-cli info PROJECT.lcd\n";
        return 1;
    }
    const auto p = LoadCliProject(parser.positionalArguments().first());
    // Written as it is made: the largest project's text is 60 MB.
    Out().flush();
    // Each chunk goes to stdout as soon as the writer produces it, instead of the whole text being
    // built in memory first.
    TJsonWriter w([](QByteArrayView text) { std::fwrite(text.data(), 1, size_t(text.size()), stdout); });
    w.BeginObject();
    WriteScreen(w, "powerFail", p->Project.PowerFail());
    w.BeginArray("screens");
    const TLCDList& list = p->Project.Screens();
    // Screens are written in list order, by index from 0 to Count() - 1.
    for (int i = 0; i < list.Count(); ++i)
        WriteScreen(w, nullptr, *list.Items(i));
    w.EndArray();
    WriteSplash(w, p->Result.Splash);
    w.EndObject();
    // Finish comes before the stdout flush, so everything the writer still holds is included.
    w.Finish();
    std::fflush(stdout);
    // The warnings follow the JSON on the error stream, so a consumer reading the standard output
    // gets valid JSON.
    PrintWarnings("info", ProjectWarnings(*p));
    return 0;
}

const CommandRegistrar registrar({"info", "PROJECT.lcd", "print the project as JSON (screens, power-fail screen, splash settings)",
                                  RunInfo,
                                  "PROJECT is a project file (.lcd) or its text form. Every element's fields are\n"
                                  "printed under their own names; a picture that is missing or cannot be decoded\n"
                                  "is named in a warning on the standard error.\n"});

} // namespace

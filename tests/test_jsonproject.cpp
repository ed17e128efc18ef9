/*
 * Tests the text form of a project, its conversion to and from the binary project bytes, and the
 * errors it reports. The first test loads every repository file the binary reader accepts and
 * checks that its text survives a round trip. The fixture builds one small project as both `lcd`
 * bytes and `json` text, and its `Edit` helper rewrites a piece of that text and works out the
 * line and column where the reader must object. Later cases check error messages, size limits,
 * comments, translated messages, screen and element counts, and whether `TProject` keeps the form
 * a file was opened in.
 */
#include "base/terror.h"
#include "document/tproject.h"
#include "model/render.h"
#include "project/jsonproject.h"
#include "project/lcdfile.h"
#include "testutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace {

// The repository's own files: the example, the fixtures and the committed fuzz corpus.
QStringList RepositoryFiles()
{
    // TARVOLT_FIXTURES is a compile-time folder, and two levels above it is taken as the
    // repository root that holds the three folders walked below.
    const QDir root(QStringLiteral(TARVOLT_FIXTURES "/../.."));
    QStringList files;
    for (const char* folder : {"examples", "tests/fixtures", "fuzz"}) {
        // QDir::Hidden is included so the walk also collects files whose names start with a dot.
        QDirIterator it(root.filePath(QLatin1String(folder)), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // Sorted so the files, and the traces of any failures, come in the same order on every run.
    files.sort();
    return files;
}

// What loading a project file and saving it gives, or nothing when the reader refuses the file.
std::optional<QByteArray> LoadAndSave(const QString& file)
{
    // Fresh lists on each call, so no state carries over from one file to the next.
    TLCDList list;
    TLCD powerFail;
    try {
        // LoadProject fills `list` and `powerFail`, and ProjectBytes writes them out again
        // together with the splash settings the file carried.
        const TLoadResult r = LoadProject(file, list, powerFail);
        return ProjectBytes(list, powerFail, r.Splash);
    } catch (const TError&) {
        // Any TError counts as a refused file, and the caller skips it, so broken corpus entries
        // are not failures here.
        return std::nullopt;
    }
}

// Text goes to bytes, then through a full load and a save, so the result is what the writer makes
// after a real read. A TError thrown here is not caught and fails the calling test.
QByteArray ImportBytes(const QByteArray& json)
{
    TLCDList list;
    TLCD powerFail;
    const TLoadResult r = LoadProjectBytes(ProjectBytesFromJson(json, QStringLiteral("t.json")),
                                           QStringLiteral("t.json"), list, powerFail);
    return ProjectBytes(list, powerFail, r.Splash);
}

TEST(JsonProject, EveryProjectTheReaderAcceptsSurvivesExportAndImport)
{
    QStringList accepted;
    for (const QString& file : RepositoryFiles()) {
        const std::optional<QByteArray> saved = LoadAndSave(file);
        // Files the binary reader refuses say nothing about the text form.
        if (!saved)
            continue;
        SCOPED_TRACE(file.toStdString());
        // Only the file name is kept, so the checks at the end find a file whatever folder it sits
        // in.
        accepted << QFileInfo(file).fileName();
        const QByteArray json = ProjectJson(*saved);
        // The text holds every byte the writer makes, and reading it back gives them all.
        EXPECT_EQ(ProjectBytesFromJson(json, QStringLiteral("t.json")), *saved);
        EXPECT_EQ(ImportBytes(json), *saved);
        // Converting the reloaded bytes back to text gives the same text again, so the text form
        // is stable and not only readable.
        EXPECT_EQ(ProjectJson(ImportBytes(json)), json);
        EXPECT_TRUE(LooksLikeProjectJson(json));
        // The detector must tell the two forms apart both ways, or opening a file could pick the
        // wrong reader.
        EXPECT_FALSE(LooksLikeProjectJson(*saved));
    }
    // The example and the odd values of the committed corpus are among them.
    EXPECT_TRUE(accepted.contains(QStringLiteral("demo.lcd"))) << accepted.join(' ').toStdString();
    // These names come from the committed corpus, so they fail if the reader starts refusing those
    // files.
    EXPECT_TRUE(accepted.contains(QStringLiteral("odd_values.lcd"))) << accepted.join(' ').toStdString();
    EXPECT_TRUE(accepted.contains(QStringLiteral("moved_elements.lcd"))) << accepted.join(' ').toStdString();
}

// One work screen of 240 by 320 holds a DRO at 12,34 and a text element, and the power-fail screen
// holds one more DRO. Each test starts from a new copy of this project.
class JsonProjectFile : public testing::Test
{
  protected:
    void SetUp() override
    {
        TLCD* s = list.AddScreen(240, 320);
        TElement* dro = s->AddElement(ekDRO, 12, 34);
        dro->Format = "%5.1f";
        dro->Value = 12.25f;
        TElement* text = s->AddElement(ekText, 10, 200);
        text->SetText("\xDD\xEA\xF0\xE0\xED"); // "Экран"
        powerFail.AddElement(ekDRO, 10, 20);
        RenderScreen(*s);
        // `lcd` and `json` hold the same project in its two forms, and the tests compare them or
        // edit `json`.
        lcd = ProjectBytes(list, powerFail, splash);
        json = ProjectJson(lcd);
    }

    // `json` with the first `from` replaced by `to`; `@` in `to` marks where the error is reported,
    // and `where` is set to "line L, column C" of it.
    QByteArray Edit(const char* from, QByteArray to, QString& where) const
    {
        // The EXPECT reports a `from` that does not occur in the text.
        const qsizetype at = json.indexOf(from);
        EXPECT_GE(at, 0) << from;
        // `mark` is the offset of '@' inside `to`, and removing the '@' leaves exactly the text to
        // insert, so `at + mark` is where the reader should stop.
        const qsizetype mark = to.indexOf('@');
        to.remove(mark, 1);
        QByteArray edited = json;
        edited.replace(at, qsizetype(strlen(from)), to);
        // Line is the count of newlines before that point plus one, and column counts characters
        // rather than bytes, so each Cyrillic letter is one column. For `"PanelX": @"12"` on a
        // line indented by 10 spaces, 20 characters come before the '@', giving column 21.
        const QByteArray before = edited.left(at + mark);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        where = QStringLiteral("line %1, column %2")
                    .arg(before.count('\n') + 1)
                    .arg(QString::fromUtf8(before.mid(lineStart)).size() + 1);
        return edited;
    }

    TLCDList list;
    TLCD powerFail;
    SplashSettings splash;
    QByteArray lcd, json;
};

TEST_F(JsonProjectFile, IsReadableWithOneKeyALineAndTextsAsCharacters)
{
    // Two-space indent, the version first, then the splash object with one key on each line.
    EXPECT_TRUE(json.startsWith("{\n  \"version\": 1,\n  \"splash\": {\n    \"GifLoaded\": false,\n"));
    EXPECT_TRUE(json.contains("\n          \"PanelX\": 12,\n          \"PanelY\": 34,\n"));
    EXPECT_TRUE(json.contains("\"Text\": \"Экран\""));
    EXPECT_TRUE(json.contains("\"Kind\": \"DRO\""));
    EXPECT_TRUE(json.contains("\"Value\": 12.25,"));
    // This colour is written in the "0xXXXXXXXX" form, the second form the reader's colour message
    // accepts, not as "#RRGGBB".
    EXPECT_TRUE(json.contains("\"ClockBackColor\": \"0x8000000F\""));
    EXPECT_TRUE(json.endsWith("}\n"));

    // Moving an element along one axis changes one line.
    list.Items(0)->Item(0)->Left = list.Items(0)->Item(0)->PanelX = 13;
    const QList<QByteArray> a = json.split('\n'), b = ProjectJson(list, powerFail, splash).split('\n');
    // The line count must match first, or the index-by-index count below would read past the end
    // of the shorter list.
    ASSERT_EQ(a.size(), b.size());
    int changed = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        changed += a[i] != b[i];
    EXPECT_EQ(changed, 1);
}

TEST_F(JsonProjectFile, BadInputIsRefusedWithLineColumnAndField)
{
    // In each case, `from` in `json` is replaced by `to`. The '@' in `to` marks the expected error
    // position, and `what` is the rest of the message.
    struct Case
    {
        const char* name;
        const char* from;
        const char* to;
        const char* what; // after "line L, column C"
    };
    const Case cases[] = {
        {"syntax", "\"PanelX\": 12,", "\"PanelX\": 12 @\"x\"", ": expected ',' or '}'"},
        {"no value", "\"PanelX\": 12,", "\"PanelX\": @,", ": expected a value"},
        {"wrong type", "\"PanelX\": 12,", "\"PanelX\": @\"12\",",
         ": screens[0].elements[0].PanelX: expected an integer 0..65535"},
        {"fraction", "\"PanelX\": 12,", "\"PanelX\": @12.5,",
         ": screens[0].elements[0].PanelX: expected an integer 0..65535"},
        {"over the range", "\"PanelX\": 12,", "\"PanelX\": @65536,",
         ": screens[0].elements[0].PanelX: expected an integer 0..65535"},
        {"under the range", "\"PanelX\": 12,", "\"PanelX\": @-1,",
         ": screens[0].elements[0].PanelX: expected an integer 0..65535"},
        {"byte", "\"OrderNo\": 0,", "\"OrderNo\": @256,",
         ": screens[0].elements[0].OrderNo: expected an integer 0..255"},
        {"float", "\"Value\": 12.25,", "\"Value\": @1e39,",
         ": screens[0].elements[0].Value: expected a number within the range of a 32-bit float, or the bits "
         "of "
         "one as \"0xXXXXXXXX\""},
        {"flag", "\"Landscape\": false,", "\"Landscape\": @0,",
         ": screens[0].Landscape: expected true or false"},
        {"colour", "\"BackgroundColor\": \"#FFFFFF\"", "\"BackgroundColor\": @\"#FFFFF\"",
         ": screens[0].BackgroundColor: expected a colour \"#RRGGBB\" or a colour value \"0xXXXXXXXX\""},
        {"kind", "\"Kind\": \"DRO\"", "\"Kind\": @\"Dial\"",
         ": screens[0].elements[0].Kind: expected one of DRO, LED, Bar, Shift, Status, Text, Image, Shape, "
         "Clock, "
         "or an integer 0..255"},
        {"code page", "\"Экран\"", "@\"Экран 日本\"",
         ": screens[0].elements[1].Text: the project file's code page cannot hold \"日本\""},
        {"too long", "\"Format\": \"%5.1f\"", "\"Format\": @\"%5.1f%5.1f%\"",
         ": screens[0].elements[0].Format: expected a text of at most 10 characters, not 11"},
        {"unknown key", "\"PanelX\": 12,", "@\"PanelZ\": 1, \"PanelX\": 12,",
         ": screens[0].elements[0]: unknown key \"PanelZ\""},
        {"twice", "\"PanelX\": 12,", "\"PanelX\": 12, @\"PanelX\": 12,",
         ": screens[0].elements[0]: the key \"PanelX\" appears twice"},
        {"missing", "\"GifLoaded\": false,", "", ": splash: the key \"GifLoaded\" is missing"},
        {"version", "\"version\": 1", "\"version\": @2",
         ": version: this designer reads version 1 of the project's text form"},
        {"bad escape", "\"Format\": \"%5.1f\"", "\"Format\": \"%5\\@q\"", ": unknown escape in a text"},
        {"not UTF-8", "\"Format\": \"%5.1f\"", "\"Format\": \"%5@\xC3(\"", ": not UTF-8"},
        {"after", "\"version\": 1", "\"version\": 1 } @x {", ": unexpected text after the project"},
        {"a comment first", "{\n  \"version\": 1", "@// the lathe\n{\n  \"version\": 1",
         ": comments are not allowed in a text project"},
        {"a comment inside", "\"PanelX\": 12,", "\"PanelX\": 12, @/* moved */",
         ": comments are not allowed in a text project"},
        {"a comment at the end", "\"version\": 1", "\"version\": 1 } @// end\n{",
         ": comments are not allowed in a text project"},
    };
    // All cases edit the same fixture `json`, so each one changes only its own piece of text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString where;
        QByteArray text = Edit(c.from, c.to, where);
        if (std::string_view(c.name) == "missing") {
            // A missing key is reported where its object begins.
            where = QStringLiteral("line 3, column 13");
        }
        try {
            ProjectBytesFromJson(text, QStringLiteral("t.json"));
            ADD_FAILURE() << "accepted";
        } catch (const TError& e) {
            // Every refusal shares one shape: the file name, then the position, then the field
            // path where there is one, then a closing full stop.
            EXPECT_EQ(e.Message(), QStringLiteral("The project file \"t.json\" cannot be read: %1%2.")
                                       .arg(where, QString::fromUtf8(c.what)));
        }
    }

    // A file cut short ends inside something, and says so where it ends.
    for (const qsizetype keep : {qsizetype(0), qsizetype(1), json.indexOf("\"Экран") + 3, json.size() - 2}) {
        // The four cut points are an empty text, only "{", the middle of the Cyrillic string, and
        // a cut just before the last "}\n". Each one must say that the file ends inside something.
        SCOPED_TRACE(keep);
        try {
            ProjectBytesFromJson(json.left(keep), QStringLiteral("t.json"));
            ADD_FAILURE() << "accepted";
        } catch (const TError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral(": the file ends "))) << e.what();
        }
    }
}

// A text of millions of values is refused as soon as a list or an object outgrows what any project
// holds, where it does, before it costs more than its first few hundred values.
TEST_F(JsonProjectFile, AListOrObjectLongerThanAnyProjectsIsRefusedWhereItOutgrowsIt)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        // The whole text is one line, so the expected column is `at + 1`.
        qsizetype at; // where the refused value begins, 0-based on the one line
        const char* what;
    };
    // The splash value is given as a list of 2,000,001 zeros.
    QByteArray zeros = "{\"version\":1,\"splash\":[";
    const qsizetype firstZero = zeros.size();
    // Each "0," takes two bytes, so the value at index n starts at `firstZero + 2 * n`. The
    // expected refusal is at index 256, long before the end of the list.
    zeros += QByteArray("0,").repeated(2'000'000) + "0]}";
    QByteArray keys = "{\"version\":1,\"splash\":{";
    qsizetype key65 = 0;
    for (int k = 0; k < 1000; ++k) {
        // Keys are counted from 0, so k == 64 marks where "k64" begins. That is the 65th key, the
        // first over the limit of 64.
        if (k == 64)
            key65 = keys.size();
        keys += "\"k" + QByteArray::number(k) + "\":0,";
    }
    // The object is closed properly, so the only thing that can be refused is its size.
    keys += "\"z\":0}}";
    const Case cases[] = {
        {"two million numbers", zeros, firstZero + 2 * 256,
         "more than 255 values in one list; no list of a project holds so many"},
        {"a thousand keys", keys, key65, "more than 64 keys in one object; no object of a project has so many"},
    };
    for (const Case& c : cases) {
        try {
            ProjectBytesFromJson(c.text, QStringLiteral("t.json"));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const TError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("The project file \"t.json\" cannot be read: line 1, column %1: %2.")
                                       .arg(c.at + 1)
                                       .arg(QLatin1String(c.what)))
                << c.name;
        }
    }
}

// A text project that begins with a comment is a text project with a fault, not a damaged binary one.
TEST_F(JsonProjectFile, ACommentedTextProjectIsReportedAsText)
{
    QTemporaryDir dir;
    // The three starts are a line comment before the text, spaces before a block comment, and a
    // bare "//" with nothing after it. The expected columns are the offsets of the first '/' plus
    // one, which gives 1, 3 and 1.
    for (const QByteArray& start : {QByteArray("// lathe 2\n"), QByteArray("  /* lathe */"), QByteArray("//")}) {
        const QString file = dir.filePath("p.json");
        // The bare "//" is written alone, so even a file with no project text in it is reported as
        // a commented text project.
        testutil::WriteAll(file, start + (start == "//" ? QByteArray() : json));
        try {
            LoadProject(file, list, powerFail);
            ADD_FAILURE() << start.toStdString() << ": accepted";
        } catch (const TError& e) {
            EXPECT_TRUE(e.Message().endsWith(
                QStringLiteral("line 1, column %1: comments are not allowed in a text project.")
                    .arg(start.indexOf('/') + 1)))
                << e.what();
        }
    }
}

// The reader's messages speak the interface language, as the project file reader's do.
TEST_F(JsonProjectFile, TheReadersMessagesAreTranslated)
{
    QTranslator russian;
    // ASSERT stops the test if the compiled translation file is not next to the binaries.
    ASSERT_TRUE(russian.load(QStringLiteral(TARVOLT_BIN_DIR "/tarvolt_ru.lng")));
    // The translator is installed for the whole program, so it is removed at the end to leave
    // later tests with English messages.
    QCoreApplication::installTranslator(&russian);
    struct Case
    {
        const char* from;
        const char* to;
        const char* what; // after "строка L, столбец C"
    };
    const Case cases[] = {
        {"\"PanelX\": 12,", "\"PanelX\": @\"12\",", ": screens[0].elements[0].PanelX: ожидалось целое число 0..65535"},
        {"\"PanelX\": 12,", "\"PanelX\": 12 @\"x\"", ": ожидалось ',' или '}'"},
        {"\"PanelX\": 12,", "\"PanelX\": 12, @\"PanelX\": 12,",
         ": screens[0].elements[0]: ключ «PanelX» встречается дважды"},
        {"\"Landscape\": false,", "\"Landscape\": @0,", ": screens[0].Landscape: ожидалось true или false"},
        {"\"version\": 1", "\"version\": @2", ": version: этот дизайнер читает версию 1 текстовой формы проекта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        QString where;
        const QByteArray text = Edit(c.from, c.to, where);
        where.replace(QLatin1String("line"), QStringLiteral("строка")).replace(QLatin1String("column"), QStringLiteral("столбец"));
        try {
            ProjectBytesFromJson(text, QStringLiteral("t.json"));
            ADD_FAILURE() << "accepted";
        } catch (const TError& e) {
            // Comparing as std::string makes a mismatch print as readable text in the test output.
            EXPECT_EQ(e.Message().toStdString(), QStringLiteral("Файл проекта «t.json» не читается: %1%2.")
                                                     .arg(where, QString::fromUtf8(c.what))
                                                     .toStdString());
        }
    }
    try {
        // A text of just "{" ends inside the top object.
        ProjectBytesFromJson(json.left(1), QStringLiteral("t.json"));
        ADD_FAILURE() << "accepted";
    } catch (const TError& e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(": файл кончается внутри объекта."))) << e.what();
    }
    QCoreApplication::removeTranslator(&russian);
}

TEST_F(JsonProjectFile, NoWorkScreenAndTooManyElementsAreRefused)
{
    QString where;
    // The text is kept up to and including the 12 characters of `"screens": [`. Then "]," is
    // added, then the text from the newline before "powerFail", which leaves an empty screen list.
    const QByteArray none =
        json.left(json.indexOf("\"screens\": [") + 12) + "]," + json.mid(json.indexOf("\n  \"powerFail\""));
    EXPECT_THROW(ProjectBytesFromJson(none, QStringLiteral("t.json")), TError);
    // This parses the same text again, this time to check the message it throws.
    try {
        ProjectBytesFromJson(none, QStringLiteral("t.json"));
    } catch (const TError& e) {
        EXPECT_TRUE(
            e.Message().endsWith(QStringLiteral("screens: a project holds 1..255 work screens, not 0.")))
            << e.what();
    }

    TLCD* s = list.Items(0);
    // The screen is filled with shapes up to the limit, so the text below starts out valid.
    while (s->Count() < MaxElementsPerScreen)
        s->AddElement(ekShape, 1, 1);
    QByteArray many = ProjectJson(list, powerFail, splash);
    const qsizetype start = many.indexOf("        {\n          \"Kind\": \"Shape\"");
    // `+ 9` is the length of the eight spaces and the '}' that close an element, so `end` points
    // just past that element's object.
    const qsizetype end = many.indexOf("        }", start) + 9;
    // A copy of one Shape object is inserted after it, which puts exactly one element over the
    // limit.
    many.insert(end, QByteArray(",\n") + many.mid(start, end - start));
    try {
        ProjectBytesFromJson(many, QStringLiteral("t.json"));
        ADD_FAILURE() << "accepted";
    } catch (const TError& e) {
        EXPECT_TRUE(e.Message().endsWith(
            QStringLiteral("screens[0].elements: a screen can hold at most 255 elements, not 256.")))
            << e.what();
    }
}

TEST_F(JsonProjectFile, TheProjectOpensEitherFormAndSavesInTheFormItCameIn)
{
    QTemporaryDir dir;
    const QString textFile = dir.filePath("p.json"), binaryFile = dir.filePath("p.lcd");
    // The text file starts with a UTF-8 byte-order mark, which Open must accept.
    testutil::WriteAll(textFile, "\xEF\xBB\xBF" + json);
    testutil::WriteAll(binaryFile, lcd);

    TProject text, binary;
    text.Open(textFile);
    binary.Open(binaryFile);
    // Form records which reader took the file, and Save writes in that same form.
    EXPECT_EQ(text.Form(), TProjectForm::Json);
    EXPECT_EQ(binary.Form(), TProjectForm::Binary);
    text.Screens().Items(0)->Item(0)->Left = text.Screens().Items(0)->Item(0)->PanelX = 20;
    binary.Screens().Items(0)->Item(0)->Left = binary.Screens().Items(0)->Item(0)->PanelX = 20;
    text.Save(textFile);
    binary.Save(binaryFile);
    const QByteArray savedText = testutil::ReadAll(textFile), savedBinary = testutil::ReadAll(binaryFile);
    EXPECT_TRUE(LooksLikeProjectJson(savedText));
    EXPECT_TRUE(savedText.contains("\"PanelX\": 20,"));
    // Converting the saved text gives the saved binary byte for byte, so both saves carry the same
    // edit.
    EXPECT_EQ(ProjectBytesFromJson(savedText, textFile), savedBinary);

    // A new project saves as the binary file until told otherwise.
    text.New();
    EXPECT_EQ(text.Form(), TProjectForm::Binary);
}

TEST_F(JsonProjectFile, ARefusedTextLeavesTheOpenProjectAsItWas)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.json");
    QByteArray text = json;
    // 70000 is above the 0..65535 range of PanelX, so the load is refused.
    text.replace("\"PanelX\": 12,", "\"PanelX\": 70000,");
    testutil::WriteAll(bad, text);
    TElement* before = list.Items(0)->Item(0);
    // The flag is cleared first, so the check at the end shows whether the failed load set it.
    list.SetModified(false);
    EXPECT_THROW(LoadProject(bad, list, powerFail), TError);
    ASSERT_EQ(list.Count(), 1);
    // The same element pointer means the list was not rebuilt, not only that it holds equal
    // values.
    EXPECT_EQ(list.Items(0)->Item(0), before);
    EXPECT_EQ(before->PanelX, 12);
    EXPECT_FALSE(list.Modified);
}

} // namespace

/*
 * Tests the PO catalogue reader and the template writer. Most tests wrap a message body behind a
 * fixed five-line UTF-8 header through Read, then check the parsed messages, the catalogue's
 * Notes, or the TError text. Every error must start with the file name given to ReadPo and the
 * line of the fault. The writer test feeds PotMessage's output back into ReadPo, so it exercises
 * both directions at once.
 */
#include <gtest/gtest.h>

#include "base/pofile.h"
#include "base/terror.h"

namespace {

// Every error message starts with this name, as "lathe.de.po: line N: ".
const QString Name = QStringLiteral("lathe.de.po");

const char* const Header = "msgid \"\"\n"
                           "msgstr \"\"\n"
                           "\"Language: de\\n\"\n"
                           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

TPoCatalog Read(const QByteArray& body)
{
    // The header entry is not counted as a message, so a body holding one message gives
    // Messages.size() == 1.
    return ReadPo(Header + body, Name);
}

} // namespace

// What translators' tools write, each feature alone, read as they mean it.
TEST(PoReader, ReadsWhatTranslatorsToolsWrite)
{
    struct Case
    {
        const char* what;
        QByteArray body;
        const char* id;
        // A null context means the body has no msgctxt, which is not the same as an empty one;
        // HasContext tells the two apart.
        const char* context; // null: none
        const char* text;
        bool fuzzy;
    };
    // In "escapes", \x41 is hex 65 and \102 is octal 66, so msgstr reads "AB". The "#~" lines of
    // an obsolete message are skipped, so only "Run" is counted.
    const Case cases[] = {
        {"plain", "msgid \"Spindle\"\nmsgstr \"Spindel\"\n", "Spindle", nullptr, "Spindel", false},
        {"multi-line strings", "msgid \"\"\n\"Feed \"\n\"rate\"\nmsgstr \"\"\n\"Vor\"\n\"schub\"\n", "Feed rate",
         nullptr, "Vorschub", false},
        {"escapes", "msgid \"a\\\"b\\\\c\\td\\ne\"\nmsgstr \"\\x41\\102\\n\\?\\'\"\n", "a\"b\\c\td\ne", nullptr,
         "AB\n?'", false},
        {"UTF-8", "msgid \"Speed\"\nmsgstr \"Geschwindigkeit \xC3\xBC \xD0\x96 \xCE\xB1\"\n", "Speed", nullptr,
         "Geschwindigkeit \xC3\xBC \xD0\x96 \xCE\xB1", false},
        {"context", "msgctxt \"screen2:5\"\nmsgid \"Stop\"\nmsgstr \"Halt\"\n", "Stop", "screen2:5", "Halt", false},
        {"fuzzy among other flags", "#, c-format, fuzzy\nmsgid \"Run\"\nmsgstr \"Lauf\"\n", "Run", nullptr, "Lauf",
         true},
        {"every kind of comment", "# translator\n#. extracted\n#: screen1:2 screen3:1\n#| msgid \"Ru\"\nmsgid \"Run\"\nmsgstr \"L\"\n",
         "Run", nullptr, "L", false},
        {"untranslated", "msgid \"Run\"\nmsgstr \"\"\n", "Run", nullptr, "", false},
        {"CRLF lines and blanks", "\r\n  msgid   \"Run\"  \r\nmsgstr \"L\"\t\r\n", "Run", nullptr, "L", false},
        {"obsolete message", "#~ msgid \"Old\"\n#~ msgstr \"Alt\"\nmsgid \"Run\"\nmsgstr \"L\"\n", "Run", nullptr, "L",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPoCatalog po;
        // ASSERT_* returns from the whole test, so a throwing case also skips every case after it.
        ASSERT_NO_THROW(po = Read(c.body));
        ASSERT_EQ(po.Messages.size(), 1u);
        const TPoMessage& m = po.Messages[0];
        EXPECT_EQ(m.Id, QString::fromUtf8(c.id));
        EXPECT_EQ(m.HasContext, c.context != nullptr);
        EXPECT_EQ(m.Context, QString::fromUtf8(c.context ? c.context : ""));
        EXPECT_EQ(m.Text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.Fuzzy, c.fuzzy);
        const QString context = QString::fromUtf8(c.context ? c.context : "");
        // Find is compared by address, so it must return the stored message; a null context
        // matches only a message without msgctxt.
        EXPECT_EQ(po.Find(m.Id, c.context ? &context : nullptr), &m);
        EXPECT_TRUE(po.Notes.isEmpty());
    }
}

TEST(PoReader, HeaderCommentsAndPluralForms)
{
    const TPoCatalog po = ReadPo("\xEF\xBB\xBF# header comment\n" + QByteArray(Header) +
                                     "#: screen1:1\nmsgid \"Text\"\nmsgstr \"Text\"\n\n"
                                     "msgid \"%d part\"\nmsgid_plural \"%d parts\"\nmsgstr[0] \"%d Teil\"\n"
                                     "msgstr[1] \"%d Teile\"\n\n"
                                     "msgctxt \"screen1:1\"\nmsgid \"Text\"\nmsgstr \"Anders\"\n",
                                 Name);
    // The lowercase key still finds "Language", and the value comes back without the "\n" of the
    // header string.
    EXPECT_EQ(po.HeaderField("language"), "de");
    EXPECT_EQ(po.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
    // The plural message is dropped with a note, so only the two "Text" messages remain.
    ASSERT_EQ(po.Messages.size(), 2u);
    EXPECT_EQ(po.Messages[0].References, QStringList{"screen1:1"});
    // The same msgid in a context is another message.
    const QString ctx = "screen1:1";
    EXPECT_EQ(po.Find("Text")->Text, "Text");
    EXPECT_EQ(po.Find("Text", &ctx)->Text, "Anders");
    EXPECT_EQ(po.Find("%d part"), nullptr);
    ASSERT_EQ(po.Notes.size(), 1);
    EXPECT_TRUE(po.Notes[0].startsWith("line 11: plural forms")) << po.Notes[0].toStdString();
}

// A damaged file is refused whole, with the file and the line of the fault.
TEST(PoReader, DamagedFilesAreRefusedWithTheirLine)
{
    struct Case
    {
        const char* what;
        QByteArray body; // after the 5 header lines
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"no closing quote", "msgid \"Run\nmsgstr \"\"\n", 6, "no closing quote"},
        {"text after the string", "msgid \"Run\" x\nmsgstr \"\"\n", 6, "after the string"},
        {"unknown escape", "msgid \"Run\"\nmsgstr \"\\q\"\n", 7, "unknown escape"},
        {"no msgstr", "msgid \"Run\"\n\nmsgid \"Stop\"\nmsgstr \"\"\n", 8, "line 6 has no msgstr"},
        {"no msgstr at the end", "msgid \"Run\"\n", 6, "line 6 has no msgstr"},
        {"msgstr alone", "msgstr \"x\"\n", 6, "without its msgid"},
        {"stray string", "\"x\"\n", 6, "belongs to no keyword"},
        {"unknown keyword", "msgid \"Run\"\nmsgtxt \"x\"\n", 7, "keyword"},
        {"plain text", "Run = Lauf\n", 6, "keyword"},
        {"given twice", "msgid \"Run\"\nmsgstr \"a\"\n\nmsgid \"Run\"\nmsgstr \"b\"\n", 9, "first is at line 6"},
        {"second header", "msgid \"\"\nmsgstr \"\"\n", 6, "second header"},
        {"not UTF-8", "msgid \"Run\"\nmsgstr \"L\xE4uft\"\n", 7, "not UTF-8"},
        {"plural without msgstr[0]", "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr \"c\"\n", 8, "msgstr[0]"},
        {"plural index out of order", "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"c\"\n", 8, "msgstr[0] expected"},
        {"NUL", "msgid \"Run\"\nmsgstr \"a\\0b\"\n", 7, "NUL"},
        {"msgctxt without msgid", "msgctxt \"x\"\n", 6, "msgctxt without its msgid"},
        {"msgctxt, a blank line, a comment", "msgctxt \"x\"\n\n# note\n", 8, "its msgid is missing"},
        {"comment between msgid and msgstr", "msgid \"Run\"\n# note\nmsgstr \"L\"\n", 7, "inside a message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.body);
            ADD_FAILURE() << "accepted";
        } catch (const TError& e) {
            const QString expected = QString("lathe.de.po: line %1: ").arg(c.line);
            EXPECT_TRUE(e.Message().startsWith(expected)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.says)) << e.Message().toStdString();
        }
    }
}

TEST(PoReader, OnlyUtf8CharsetsAreRead)
{
    const QByteArray latin1 = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n";
    try {
        ReadPo(latin1, Name);
        ADD_FAILURE() << "accepted";
    } catch (const TError& e) {
        EXPECT_TRUE(e.Message().startsWith("lathe.de.po: line 1: ")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("ISO-8859-1"));
    }
    // An unfilled template names its placeholder; its strings are read as UTF-8.
    EXPECT_NO_THROW(ReadPo("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CHARSET\\n\"\n", Name));
}

// What the template writer writes, the reader reads back as it was: every character that needs an
// escape, line breaks (split over lines), a context, comments.
TEST(PoWriter, TemplatesReadBack)
{
    TPoMessage m;
    m.HasContext = true;
    m.Context = "screen1:2";
    // The id holds a quote, a backslash, a tab, three line breaks, a control character and a
    // two-byte UTF-8 letter, so every escape path is written and read back.
    m.Id = QString::fromUtf8("a \"quoted\" \\ back\tslash\nsecond line\nthird \x01 \xD0\x96\n");
    m.ExtractedComments = {"screen 1, free text, element 2"};
    m.References = {"screen1:2", "screen2:1"};
    const QByteArray pot = PotMessage(m);
    // A multi-line id opens with msgid "" and each piece ending in \n gets its own quoted line.
    EXPECT_TRUE(pot.contains("msgid \"\"\n\"a \\\"quoted\\\" \\\\ back\\tslash\\n\"\n\"second line\\n\"\n"))
        << pot.toStdString();
    const TPoCatalog po = ReadPo(pot, Name);
    ASSERT_EQ(po.Messages.size(), 1u);
    EXPECT_EQ(po.Messages[0].Id, m.Id);
    EXPECT_EQ(po.Messages[0].Context, m.Context);
    EXPECT_EQ(po.Messages[0].References, m.References);
    EXPECT_EQ(po.Messages[0].ExtractedComments, m.ExtractedComments);
    // A template leaves every msgstr empty.
    EXPECT_EQ(po.Messages[0].Text, "");
}

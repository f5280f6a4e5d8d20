/*
 * Feeds the reader damaged, oversized and purposely awkward documents and checks that each is
 * refused with no elements or read within its rules. The helpers build the inputs: fixed shapes
 * for the table test, and seeded random edits of a good file for the mutation test. What is read
 * goes on to the next stage in two tests: file references into the file checks, and whole settings
 * through the writer and back into the reader.
 */
#include "FileChecks.h"
#include "PreferencesReader.h"
#include "PreferencesWriter.h"
#include "SettingsFixtures.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>

namespace {

// Each entity names the one below it ten times, so a few hundred bytes stand for a huge text: e0
// is 3 characters, e1 is 30, and e10 would be 3 times 10 to the 10th, or 30 billion. The attribute
// uses e10, so a parser that expands it without a limit would run out of memory.
QByteArray EntityBomb() {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE ROOT [\n<!ENTITY e0 \"lol\">\n";
    for (int level = 1; level <= 10; ++level) {
        xml += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int copy = 0; copy < 10; ++copy) {
            xml += "&e" + QByteArray::number(level - 1) + ";";
        }
        xml += "\">\n";
    }
    return xml + "]>\n<ROOT><ZOLM SensorName=\"&e10;\"/></ROOT>\n";
}

QByteArray BinaryNoise() {
    // The fixed seed gives the same 4096 bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    QByteArray bytes(4096, '\0');
    for (char &byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// Elements nested inside each other under ROOT, closed or left open.
QByteArray DeepNesting(int levels, bool closed) {
    // Each level costs 3 bytes to open and 4 to close. 9000 closed levels make 6 + 27000 + 36000 +
    // 7 = 63013 bytes, and 60000 open ones make 180006.
    QByteArray xml = "<ROOT>" + QByteArray("<a>").repeated(levels);
    return closed ? xml + QByteArray("</a>").repeated(levels) + "</ROOT>" : xml;
}

// A settings element with as many attributes as the size bound lets in: the
// file Qt's parser takes longest on within the bound.
QByteArray AttributesUpToTheBound() {
    QByteArray xml = "<ROOT><ZOLM";
    const QByteArray end = "/></ROOT>";
    for (int attribute = 0;; ++attribute) {
        // The number keeps the names apart, since XML refuses an attribute given twice in one
        // element. Base 36 keeps them short, so that more fit: attribute 35 is az and 36 is a10.
        const QByteArray next = " a" + QByteArray::number(attribute, 36) + "=\"\"";
        // The closing text is counted before an attribute is added, so the finished document never
        // passes the bound and falls short of it by less than one more attribute.
        if (xml.size() + next.size() + end.size() > kPreferencesFileSizeBound) {
            return xml + end;
        }
        xml += next;
    }
}

// A good file that a comment after it makes size bytes long.
QByteArray PaddedTo(const QByteArray &good, qsizetype size) {
    // The 7 is the length of the comment marks, 4 before and 3 after. For the result to be size
    // bytes long, size must be at least good.size() + 7. XML allows a comment after the document
    // element, so the length alone is what gets such a file refused.
    return good + "<!--" + QByteArray(size - good.size() - 7, 'x') + "-->";
}

TEST(HostileFiles, AreRefusedOrReadWithoutHarm) {
    const QByteArray good = FullPreferencesFile();
    struct Case {
        const char *name;
        QByteArray contents;
        bool wellFormed;
    };
    const std::vector<Case> cases = {
        {"empty", QByteArray(), false},
        {"only white space", "  \n\t\n", false},
        {"cut short", good.left(good.size() / 2), false},
        {"cut before the last tag ends", good.left(good.size() - 3), false},
        {"binary", BinaryNoise(), false},
        {"not XML", "AutoStart=true\nSamplingInterval=4\n", false},
        {"two document elements", "<ROOT/><ROOT/>", false},
        {"an undefined entity", "<ROOT><ZOLM SensorName=\"&nothing;\"/></ROOT>", false},
        {"an entity bomb", EntityBomb(), false},
        {"an element inside a settings element", "<ROOT><ZOLM SensorName=\"x\"><a/></ZOLM></ROOT>", false},
        {"deep nesting within the size bound", DeepNesting(9000, true), false},
        {"deep nesting above the size bound", DeepNesting(60000, false), false},
        {"above the size bound", PaddedTo(good, kPreferencesFileSizeBound + 1), false},
        {"at the size bound, all attributes", AttributesUpToTheBound(), true},
    };
    for (const Case &test : cases) {
        // The steady clock does not jump when the system time is set, so the measured span is
        // real.
        const auto start = std::chrono::steady_clock::now();
        const StoredPreferences stored = ReadPreferences(test.contents);
        // Start-up waits for this. Qt's parser, whose time grows with the
        // square of the nesting, takes many seconds on the deep file above
        // the bound, even without sanitizers; the many attributes are the
        // slowest file the bound lets in.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << test.name;
        EXPECT_EQ(stored.wellFormed, test.wellFormed) << test.name;
        if (!stored.wellFormed) {
            // What was read before the error must be dropped too, or half a file would be taken
            // for settings.
            EXPECT_TRUE(stored.elements.empty()) << test.name;
        }
    }
}

TEST(HostileFiles, AnAttributeUpToTheSizeBoundIsReadWhole) {
    const QByteArray start = "<ROOT><ZOLM SensorName=\"";
    const QByteArray end = "\"/></ROOT>";
    // The name fills what the tags leave, so the whole document is exactly as long as the bound.
    // The extra n in the last check makes it one byte too long.
    const QByteArray name(kPreferencesFileSizeBound - start.size() - end.size(), 'n');
    const StoredPreferences stored = ReadPreferences(start + name + end);
    ASSERT_EQ(stored.elements.size(), 1u);
    // Both sizes agree because the name is plain ASCII: one byte becomes one QChar.
    EXPECT_EQ(std::get<WindowSettings>(stored.elements[0]).sensorName.size(), name.size());
    EXPECT_FALSE(ReadPreferences(start + name + 'n' + end).wellFormed);
}

// Qt refuses a document that declares an external entity.
TEST(HostileFiles, AnExternalEntityIsNeverFetched) {
    const StoredPreferences stored = ReadPreferences(R"(<?xml version="1.0"?>
        <!DOCTYPE ROOT [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
        <ROOT><ZOLM SensorName="&secret;"/></ROOT>)");
    EXPECT_FALSE(stored.wellFormed);
    EXPECT_TRUE(stored.elements.empty());
}

TEST(HostileFiles, BadBase64NamesAFileThatCannotBeFound) {
    // The list mixes text outside the Base64 alphabet, bare padding, escaped line breaks, three
    // zero bytes (AAAA) and /tmp (L3RtcA==), which exists but is a folder. Missing is asked for
    // even where nothing can be decoded, and not None, the answer for a null path.
    for (const char *reference : {"!!!***", "====", "/", "&#10;&#10;", "AAAA", "L3RtcA=="}) {
        const std::string xml = std::string("<ROOT><ZOLM LogFileFolderItem=\"") + reference +
                                "\" AlarmProgramFolderItem=\"" + reference + "\"/></ROOT>";
        const StoredPreferences stored = ReadPreferences(QByteArray::fromStdString(xml));
        ASSERT_EQ(stored.elements.size(), 1u) << reference;
        const auto &window = std::get<WindowSettings>(stored.elements[0]);
        EXPECT_EQ(CheckLogFile(window.logFilePath), LogFileCheck::Missing) << reference;
        EXPECT_EQ(CheckAlarmProgram(window.alarmProgramPath), AlarmProgramCheck::Missing) << reference;
    }
    // The percent signs and the line break are skipped, and /w== decodes to the single byte 0xFF.
    // That byte is not valid UTF-8, so it comes out as one replacement character.
    const StoredPreferences password = ReadPreferences(R"(<ROOT><Vapomon SMTPPassword="%%%&#10;/w=="/></ROOT>)");
    ASSERT_EQ(password.elements.size(), 1u);
    EXPECT_EQ(std::get<ModuleSettings>(password.elements[0]).olderFormPassword, QString(QChar::ReplacementCharacter));
}

// Writes what was read, as the program does at its end.
QString WrittenBack(const StoredPreferences &stored) {
    ModuleSettings module;
    WindowSettings window;
    // A kind of element that does not occur keeps its defaults, and the last one of a kind wins.
    // Nothing is lost by that for the limits, since the reader has already carried earlier ones
    // into a later ZOLM element.
    for (const StoredElement &element : stored.elements) {
        if (const auto *readModule = std::get_if<ModuleSettings>(&element)) {
            module = *readModule;
        } else {
            window = std::get<WindowSettings>(element);
        }
    }
    return PreferencesText(module, window, TestVersions());
}

// The bytes are a copy, so the caller's good file stays whole, while the generator is shared and
// moves on, so each round gets other edits.
QByteArray Mutated(QByteArray bytes, std::mt19937 &random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    // An edit can empty the text, for instance by cutting it at position 0. The loop must stop
    // then, because the next position would be a remainder by zero.
    for (int edit = 0; edit < edits && !bytes.isEmpty(); ++edit) {
        const qsizetype at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
        const qsizetype length = 1 + static_cast<qsizetype>(random() % 16);
        switch (random() % 5) {
        case 0:
            bytes[at] = static_cast<char>(random());
            break;
        case 1:
            // A length that reaches past the end is cut to what is there, both here and in mid()
            // below.
            bytes.remove(at, length);
            break;
        case 2:
            bytes.insert(at, static_cast<char>(random()));
            break;
        case 3:
            // Copying a piece of the file to another place can repeat whole attributes or bits of
            // tags, which random bytes would hardly ever do.
            bytes.insert(at, bytes.mid(static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size())), length));
            break;
        default:
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

// Whatever a damaged file holds, reading it never fails hard, and what the
// program would then write reads back to itself.
TEST(HostileFiles, RandomMutationsOfAGoodFile) {
    const QByteArray good = FullPreferencesFile();
    std::mt19937 random(20261231);
    int wellFormed = 0;
    for (int round = 0; round < 3000; ++round) {
        const QByteArray contents = Mutated(good, random);
        const StoredPreferences stored = ReadPreferences(contents);
        if (!stored.wellFormed) {
            continue;
        }
        ++wellFormed;
        const QString written = WrittenBack(stored);
        const StoredPreferences reread = ReadPreferences(written.toUtf8());
        ASSERT_TRUE(reread.wellFormed) << contents.toStdString();
        // The two written texts are compared, not the settings first read, because writing may
        // leave out or replace some of what was read. After one pass through the writer nothing
        // may change any more.
        ASSERT_EQ(WrittenBack(reread), written) << contents.toStdString();
    }
    // The mutations must also reach the reader's rules, not only the parser's refusals.
    EXPECT_GT(wellFormed, 100);
}

} // namespace

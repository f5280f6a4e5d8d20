// The built message is read back with GMime's parser, as a mail reader would
// read it, and its raw text is held to what 7-bit SMTP carries unchanged.
#include "MimeMessage.h"

#include <gmime/gmime.h>
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Gives up one reference. unique_ptr does not call it for a null pointer, so a failed parse needs
// no special care.
struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// Wrap only what the caller owns, such as new streams and parsed messages; pointers that GMime
// lends out, such as address lists and parts, stay raw, since releasing them would take a
// reference away from their owner.
template <typename T> using Ref = std::unique_ptr<T, Unref>;

const QDateTime kDate(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone(3600));
const QString kSamplingError =
    QStringLiteral("Sampling Error = 'ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out'\r\n");

EmailMessage SampleMessage() {
    EmailMessage message;
    message.FromAddress = "vapomon@example.org";
    message.AddRecipient("ops@example.org");
    message.AddRecipient("lab@example.net");
    message.Subject = "Sampling Error";
    message.BodyPlainText = kSamplingError;
    // The first header added, which the header cases later change as Headers[0].
    message.AppendHeader("X-Mailer", "Vapomon SMTP Service");
    return message;
}

// The header section's physical lines, without their CR LF.
QByteArrayList HeaderLines(const QByteArray &text) {
    // Cuts at the first empty line, so body text never counts as a header: "A: 1\r\nB:
    // 2\r\n\r\nbody" gives "A: 1" and "B: 2".
    return QByteArray(text.left(text.indexOf("\r\n\r\n"))).replace("\r\n", "\n").split('\n');
}

// The header fields in order: name and raw value, unfolded.
QList<QPair<QByteArray, QByteArray>> Fields(const QByteArray &text) {
    QList<QPair<QByteArray, QByteArray>> fields;
    for (const QByteArray &line : HeaderLines(text)) {
        if (line.startsWith(' ') || line.startsWith('\t')) {
            // A folded line starts with a blank and belongs to the field before it, so the first
            // line must be a field. "X: a" followed by " b" gives X the value "a b".
            fields.last().second += line;
        } else {
            // Splits at the first colon only, because values such as the time in Date contain
            // more.
            const qsizetype colon = line.indexOf(':');
            fields.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
    }
    return fields;
}

// Repeats and order are kept, so comparing with a full list also catches a header written twice or
// moved.
QByteArrayList Names(const QByteArray &text) {
    QByteArrayList names;
    for (const auto &field : Fields(text))
        names.append(field.first);
    return names;
}

// Returns the first match, with case respected; a missing field and an empty one both give an
// empty result, so tests that care compare Names as well.
QByteArray Field(const QByteArray &text, const QByteArray &name) {
    for (const auto &field : Fields(text)) {
        if (field.first == name)
            return field.second;
    }
    return {};
}

// ASCII only, every line ended by CR LF and no longer than RFC 5322's 998.
void ExpectWireFormat(const QByteArray &text) {
    EXPECT_TRUE(text.endsWith("\r\n"));
    // Each CR LF pair adds one to all three counts, so a stray character makes them differ:
    // "a\r\nb\n" has two LFs but one pair.
    EXPECT_EQ(text.count('\r'), text.count("\r\n")) << "a CR without LF";
    EXPECT_EQ(text.count('\n'), text.count("\r\n")) << "an LF without CR";
    // Without the cast, a signed char would make every byte above 127 negative and let it pass.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
        << "an 8-bit byte";
    for (const QByteArray &line : QByteArray(text).replace("\r\n", "\n").split('\n'))
        EXPECT_LE(line.size(), 998);
}

const QByteArray kMessageId = "0123.abcd@example.org";
const QString kLocalSender = QStringLiteral("ops@lab-pc");

// The tests build through here, so each built message is also checked for its wire format. The
// date and ID have fixed defaults and the local sender is a constant, which makes the text
// repeatable.
MimeMessage Build(const EmailMessage &message, const QDateTime &date = kDate, const QByteArray &id = kMessageId) {
    MimeMessage built = BuildMimeMessage(message, date, id, kLocalSender);
    ExpectWireFormat(built.text);
    return built;
}

// The stream copies the bytes, so the caller's text may be a temporary. The result is null when
// parsing fails; callers assert before using it.
Ref<GMimeMessage> Parse(const QByteArray &text) {
    Ref<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(text.constData(), size_t(text.size())));
    Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    return Ref<GMimeMessage>(g_mime_parser_construct_message(parser.get(), nullptr));
}

QString Subject(GMimeMessage *message) {
    return QString::fromUtf8(g_mime_message_get_subject(message));
}

// The list belongs to the message and is not released here. Each entry is cast to a mailbox, so
// address groups are not expected.
QByteArrayList Addresses(GMimeMessage *message, GMimeAddressType type) {
    QByteArrayList addresses;
    InternetAddressList *list = g_mime_message_get_addresses(message, type);
    for (int i = 0; i < internet_address_list_length(list); ++i)
        addresses.append(
            internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(internet_address_list_get_address(list, i))));
    return addresses;
}

// The body as the reader gets it, the transfer encoding undone.
QByteArray DecodedBody(GMimeMessage *message) {
    GMimeDataWrapper *content = g_mime_part_get_content(GMIME_PART(g_mime_message_get_mime_part(message)));
    Ref<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, out.get());
    const GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    // Copies the bytes, because they belong to the stream, which is released on return.
    return QByteArray(reinterpret_cast<const char *>(bytes->data), qsizetype(bytes->len));
}

class MimeMessageTest : public ::testing::Test {
  protected:
    // GMime has to be initialized before any other call to it; once for the whole suite is enough.
    static void SetUpTestSuite() { g_mime_init(); }
};

TEST_F(MimeMessageTest, WritesEachHeaderOnceAndTheEnvelope) {
    const MimeMessage built = Build(SampleMessage());

    EXPECT_EQ(Names(built.text), (QByteArrayList{"From", "To", "Subject", "Date", "Message-Id", "MIME-Version",
                                                 "X-Mailer", "Content-Type", "Content-Transfer-Encoding"}));
    EXPECT_EQ(Field(built.text, "From"), "vapomon@example.org");
    EXPECT_EQ(Field(built.text, "To"), "ops@example.org, lab@example.net");
    EXPECT_EQ(Field(built.text, "Subject"), "Sampling Error");
    EXPECT_EQ(Field(built.text, "MIME-Version"), "1.0");
    EXPECT_EQ(Field(built.text, "X-Mailer"), "Vapomon SMTP Service");
    EXPECT_EQ(Field(built.text, "Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(Field(built.text, "Content-Transfer-Encoding"), "7bit");
    EXPECT_EQ(built.envelopeSender, "vapomon@example.org");
    EXPECT_EQ(built.envelopeRecipients, (QByteArrayList{"ops@example.org", "lab@example.net"}));

    EXPECT_EQ(Field(built.text, "Message-Id"), "<" + kMessageId + ">");
}

TEST_F(MimeMessageTest, DateIsTheSameInstantWithTheGivenOffset) {
    // Half an hour before the new year, so that an offset can change every part of the date.
    // Adding 5 h 30 min (19800 s) to 23:30:05 gives 05:00:05 on Wednesday, 1 January 2025; taking
    // off 3 h 30 min gives 20:00:05 on the same day.
    const QDateTime utc(QDate(2024, 12, 31), QTime(23, 30, 5), QTimeZone::utc());
    const struct {
        QDateTime date;
        const char *expected;
    } cases[] = {
        {utc, "Tue, 31 Dec 2024 23:30:05 +0000"},
        {utc.toOffsetFromUtc(5 * 3600 + 1800), "Wed, 01 Jan 2025 05:00:05 +0530"},
        {utc.toOffsetFromUtc(-(3 * 3600 + 1800)), "Tue, 31 Dec 2024 20:00:05 -0330"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Field(Build(SampleMessage(), c.date).text, "Date"), c.expected);
}

TEST_F(MimeMessageTest, MessageIdDomainIsAHostName) {
    const struct {
        // A domain outside ASCII is turned into its xn-- form; one that cannot be a host name, or
        // is empty, gives way to localhost.
        QString domain;
        const char *suffix;
    } cases[] = {
        {"example.org", "@example.org>"},
        {QStringLiteral("exämple.de"), "@xn--exmple-cua.de>"},
        {"example.org\r\nBcc: evil@x", "@localhost>"},
        {"", "@localhost>"},
    };
    for (const auto &c : cases) {
        const QByteArray id = NewMessageId(c.domain);
        // Allows printable ASCII except the space, "<" and ">", which would end or break the
        // bracketed ID in the header.
        EXPECT_TRUE(QRegularExpression("^[!-;=?-~]+$").match(QString::fromLatin1(id)).hasMatch()) << id.data();
        const MimeMessage built = Build(SampleMessage(), kDate, id);
        // The same header names as with a plain ID show that the domain with a line break brought
        // no Bcc field along.
        EXPECT_EQ(Names(built.text), Names(Build(SampleMessage()).text)) << c.domain.toStdString();
        EXPECT_TRUE(Field(built.text, "Message-Id").endsWith(c.suffix)) << c.domain.toStdString();
    }
    EXPECT_NE(NewMessageId("example.org"), NewMessageId("example.org")) << "two messages, one ID";
}

TEST_F(MimeMessageTest, TheSenderIsReadAsOneMailbox) {
    const struct {
        // A quoted comma, as in "Lab, Cellar", is part of the name, while a bare comma separates
        // two mailboxes and rules the sender out.
        QString sender;
        QByteArray envelope;
        QByteArray fromName; // as the reader shows it
        QByteArray fromAddress;
    } cases[] = {
        {"vapomon@example.org", "vapomon@example.org", "", "vapomon@example.org"},
        {"Cellar Monitor <vapomon@example.org>", "vapomon@example.org", "Cellar Monitor", "vapomon@example.org"},
        {"\"Lab, Cellar\" <vapomon@example.org>", "vapomon@example.org", "Lab, Cellar", "vapomon@example.org"},
        {QStringLiteral("K\u00e4ller <vapomon@example.org>"), "vapomon@example.org", "K\xc3\xa4ller",
         "vapomon@example.org"},
        // Not one mailbox: mail goes out as the local user's, as mail(1) sends it.
        {"", "", "", kLocalSender.toUtf8()},
        {"a@example.org, b@example.org", "", "", kLocalSender.toUtf8()},
        {"Name <a b@example.org>", "", "", kLocalSender.toUtf8()},
        {"Name\r\nBcc: evil@x <a@example.org>", "", "", kLocalSender.toUtf8()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sender.toStdString());
        EmailMessage message = SampleMessage();
        message.FromAddress = c.sender;
        const MimeMessage built = Build(message);
        EXPECT_EQ(built.envelopeSender, c.envelope);
        const Ref<GMimeMessage> parsed = Parse(built.text);
        ASSERT_TRUE(parsed);
        InternetAddressList *from = g_mime_message_get_addresses(parsed.get(), GMIME_ADDRESS_TYPE_FROM);
        ASSERT_EQ(internet_address_list_length(from), 1);
        InternetAddress *mailbox = internet_address_list_get_address(from, 0);
        const char *name = internet_address_get_name(mailbox);
        // GMime gives a null name for a bare address; the table writes that as an empty string.
        EXPECT_EQ(QByteArray(name == nullptr ? "" : name), c.fromName);
        EXPECT_EQ(QByteArray(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(mailbox))), c.fromAddress);
    }
}

TEST_F(MimeMessageTest, NonAsciiHeaderTextIsEncodedAndDecodesBack) {
    EmailMessage message = SampleMessage();
    message.Subject = QStringLiteral("Température élevée");
    message.AppendHeader("X-Sensor", QStringLiteral("Salle n° 2"));
    const MimeMessage built = Build(message);

    EXPECT_TRUE(Field(built.text, "Subject").startsWith("=?")) << Field(built.text, "Subject").data();
    const Ref<GMimeMessage> parsed = Parse(built.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(Subject(parsed.get()), QStringLiteral("Température élevée"));
    EXPECT_EQ(QString::fromUtf8(g_mime_object_get_header(GMIME_OBJECT(parsed.get()), "X-Sensor")),
              QStringLiteral("Salle n° 2"));
}

TEST_F(MimeMessageTest, LongSubjectsAreFoldedAndDecodeBack) {
    // Text with spaces folds within RFC 5322's 78. One unbroken run GMime
    // folds into encoded words of its own length, past 78 but far below 998.
    const struct {
        QString subject;
        qsizetype longestLine;
    } cases[] = {
        {QStringLiteral("Température élevée dans la salle des serveurs numéro deux, capteur principal, "
                        "au-dessus du seuil de trente degrés depuis plus de dix minutes"),
         78},
        {QString(1200, u'a'), 998},
        {QString(1200, u'é'), 998},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subject.left(20).toStdString());
        EmailMessage message = SampleMessage();
        message.Subject = c.subject;
        const MimeMessage built = Build(message);

        const QByteArrayList lines = HeaderLines(built.text);
        // Works on the physical lines, because Fields would join the folded ones and hide their
        // lengths.
        const auto first =
            std::find_if(lines.begin(), lines.end(), [](const QByteArray &l) { return l.startsWith("Subject:"); });
        ASSERT_NE(first, lines.end());
        const auto end = std::find_if(first + 1, lines.end(),
                                      [](const QByteArray &l) { return !l.startsWith(' ') && !l.startsWith('\t'); });
        // Counts the subject's lines from its first to the next field: 1 would mean one unfolded
        // line.
        EXPECT_GT(end - first, 1) << "not folded";
        for (auto line = first; line != end; ++line)
            EXPECT_LE(line->size(), c.longestLine) << line->data();
        const Ref<GMimeMessage> parsed = Parse(built.text);
        ASSERT_TRUE(parsed);
        // Folding must not add or lose a blank, even in a run of 1200 characters without spaces.
        EXPECT_EQ(Subject(parsed.get()), c.subject);
    }
}

TEST_F(MimeMessageTest, BodyDecodesToItsTextWithCrLfLineEnds) {
    const struct {
        const char *what;
        QString body;
        // In the second case LF and CR each become CR LF and a last line end is added. The mostly
        // non-Latin text gets no such addition, and an empty body stays empty.
        QByteArray decoded;
    } cases[] = {
        {"the sampling error", kSamplingError, kSamplingError.toUtf8()},
        {"LF and CR line ends, no last one", "one\ntwo\rthree", "one\r\ntwo\r\nthree\r\n"},
        {"8-bit Latin text", QStringLiteral("Température 31,5 °C\r\nHumidité 80 %\r\n"),
         "Température 31,5 °C\r\nHumidité 80 %\r\n"},
        {"mostly non-Latin text, no last line end", QStringLiteral("温度警报\n湿度警报"), "温度警报\r\n湿度警报"},
        {"a line longer than SMTP allows", QString(1500, u'x'), QByteArray(1500, 'x') + "\r\n"},
        {"nothing", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EmailMessage message = SampleMessage();
        message.BodyPlainText = c.body;
        const Ref<GMimeMessage> parsed = Parse(Build(message).text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(DecodedBody(parsed.get()), c.decoded);
    }
}

TEST_F(MimeMessageTest, NoFieldCanAddAHeaderOrARecipient) {
    const QByteArrayList allHeaders = Names(Build(SampleMessage()).text);
    const QByteArrayList sampleRecipients{"ops@example.org", "lab@example.net"};
    // A field that cannot be written is left out whole, so these lists are the normal one less a
    // single name: To when no recipient remains, X-Mailer when its replacement name is invalid.
    QByteArrayList withoutTo = allHeaders;
    withoutTo.removeOne("To");
    QByteArrayList withoutMailer = allHeaders;
    withoutMailer.removeOne("X-Mailer");

    const struct {
        const char *what;
        // Changes one field of the sample message; the members after it state the full result,
        // including what must stay the same.
        std::function<void(EmailMessage &)> change;
        QByteArrayList headers;
        QByteArray sender;
        QByteArrayList recipients;
        // As read back: each line break or control character becomes one space, so "a\r\nBcc:
        // evil@x" turns into "a  Bcc: evil@x" with two spaces, on one line.
        QString subject;
    } cases[] = {
        {"CR LF in the subject", [](EmailMessage &m) { m.Subject = "a\r\nBcc: evil@x"; }, allHeaders,
         "vapomon@example.org", sampleRecipients, "a  Bcc: evil@x"},
        {"other line breaks in the subject",
         [](EmailMessage &m) { m.Subject = QStringLiteral("a\u2028b\u2029c\u0085d\u007fe\tf\vg"); }, allHeaders,
         "vapomon@example.org", sampleRecipients, "a b c d e f g"},
        {"CR LF in a header value", [](EmailMessage &m) { m.Headers[0].second = "v\r\nBcc: evil@x"; }, allHeaders,
         "vapomon@example.org", sampleRecipients, "Sampling Error"},
        {"CR LF in a header name", [](EmailMessage &m) { m.Headers[0].first = "X-A\r\nBcc"; }, withoutMailer,
         "vapomon@example.org", sampleRecipients, "Sampling Error"},
        {"a recipient with an SMTP command", [](EmailMessage &m) { m.Recipients.insert(1, "a@x\r\nRCPT TO:<evil@x>"); },
         allHeaders, "vapomon@example.org", sampleRecipients, "Sampling Error"},
        {"recipients that break RCPT TO or the To header",
         [](EmailMessage &m) {
             // Each entry is dropped and not repaired, even a quoted form such as "a b"@x, which
             // mail syntax allows; the sample's two recipients remain.
             m.Recipients.append({QStringLiteral("evil@x\u2028"), "a b@x", "\"a b\"@x", "<evil@x>", "\"a>b\"@x",
                                  "a@x,evil@y", "(c)evil@x", ""});
         },
         allHeaders, "vapomon@example.org", sampleRecipients, "Sampling Error"},
        {"no recipient left",
         [](EmailMessage &m) { m.Recipients = {"a@x\nBcc: evil@x"}; },
         withoutTo,
         "vapomon@example.org",
         {},
         "Sampling Error"},
        {"a sender with LF", [](EmailMessage &m) { m.FromAddress = "me@x\nBcc: evil@x"; }, allHeaders, "",
         sampleRecipients, "Sampling Error"},
        {"a sender with U+2028", [](EmailMessage &m) { m.FromAddress = QStringLiteral("me@x\u2028Bcc: evil@x"); },
         allHeaders, "", sampleRecipients, "Sampling Error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EmailMessage message = SampleMessage();
        c.change(message);
        const MimeMessage built = Build(message);

        EXPECT_EQ(Names(built.text), c.headers);
        EXPECT_EQ(built.envelopeSender, c.sender);
        EXPECT_EQ(built.envelopeRecipients, c.recipients);
        const Ref<GMimeMessage> parsed = Parse(built.text);
        ASSERT_TRUE(parsed);
        // The reader's To list and the envelope must agree, so no address is shown without being
        // served or the reverse.
        EXPECT_EQ(Addresses(parsed.get(), GMIME_ADDRESS_TYPE_TO), c.recipients);
        EXPECT_EQ(Subject(parsed.get()), c.subject);
        // No case touches the body, so any difference would mean that header text had spilled into
        // it.
        EXPECT_EQ(DecodedBody(parsed.get()), kSamplingError.toUtf8());
    }
}

} // namespace

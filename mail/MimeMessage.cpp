// GMime does all the MIME work here (RFC 2047 words, folding, the transfer
// encoding, CR LF); this file only decides what may reach a header.
#include "MimeMessage.h"

#include "Deleter.h"
#include "LineBreaks.h"

#include <gmime/gmime.h>

#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

template <typename T> using GObjectPtr = std::unique_ptr<T, Deleter<g_object_unref>>;
using GCharPtr = std::unique_ptr<char, Deleter<g_free>>;
using FormatOptionsPtr = std::unique_ptr<GMimeFormatOptions, Deleter<g_mime_format_options_free>>;
using GDateTimePtr = std::unique_ptr<GDateTime, Deleter<g_date_time_unref>>;
using GTimeZonePtr = std::unique_ptr<GTimeZone, Deleter<g_time_zone_unref>>;

struct Mailbox {
    QByteArray name; // may be empty
    QByteArray address;
};

void InitGMime() {
    // GMime's charset and type tables are global; whoever mails first sets them up.
    [[maybe_unused]] static const bool initialized = [] {
        g_mime_init();
        return true;
    }();
}

// What GMime reads from an address is what the To header will say: unless
// that is this very address, one mailbox, the header and RCPT TO disagree
// ("a@x,b@y" reads as two, "(note)a@x" as a@x).
bool GMimeReadsAsIs(const QByteArray &address) {
    GObjectPtr<InternetAddressList> list(internet_address_list_parse(nullptr, address.constData()));
    if (!list || internet_address_list_length(list.get()) != 1)
        return false;
    InternetAddress *first = internet_address_list_get_address(list.get(), 0);
    return INTERNET_ADDRESS_IS_MAILBOX(first) &&
           address == internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(first));
}

// The address for MAIL FROM:<...> or RCPT TO:<...>, if it is safe there and in
// a header: a line break would start a command or header of its own, and
// whitespace or an angle bracket would end the path early.
std::optional<QByteArray> EnvelopeAddress(const QString &address) {
    if (address.isEmpty() || std::any_of(address.begin(), address.end(), [](QChar c) {
            return BreaksLine(c) || c.isSpace() || c == u'<' || c == u'>';
        }))
        return std::nullopt;
    QByteArray bytes = address.toUtf8();
    if (!GMimeReadsAsIs(bytes))
        return std::nullopt;
    return bytes;
}

// RFC 5322 field names are printable ASCII without the colon; anything else
// in a name could end the header early or start another one.
bool IsFieldName(const QString &name) {
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() > u' ' && c.unicode() < 0x7F && c != u':';
    });
}

// Text in its canonical form, CR LF (RFC 2045), whatever the caller used.
// GMime's DOS line ends leave those as they are in 7bit and quoted-printable,
// and base64 (its choice for mostly non-Latin text) encodes the line ends
// with the text: an LF alone there would reach the reader as an LF.
QByteArray WithCrLfLineEnds(const QString &text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes.replace("\n", "\r\n");
}

// The same instant, shown with the offset the caller's date has.
GDateTimePtr ToGDateTime(const QDateTime &date) {
    GTimeZonePtr zone(g_time_zone_new_offset(date.offsetFromUtc()));
    GDateTimePtr utc(g_date_time_new_from_unix_utc(date.toSecsSinceEpoch()));
    return GDateTimePtr(g_date_time_to_timezone(utc.get(), zone.get()));
}

// The sender as a mailbox, "Name <a@b>" or a@b, if it is one mailbox whose
// address is safe in the envelope and whose name breaks no line.
std::optional<Mailbox> SenderMailbox(const QString &from) {
    if (std::any_of(from.begin(), from.end(), BreaksLine)) {
        return std::nullopt;
    }
    GObjectPtr<InternetAddressList> list(internet_address_list_parse(nullptr, from.toUtf8().constData()));
    if (!list || internet_address_list_length(list.get()) != 1) {
        return std::nullopt;
    }
    InternetAddress *first = internet_address_list_get_address(list.get(), 0);
    if (!INTERNET_ADDRESS_IS_MAILBOX(first)) {
        return std::nullopt;
    }
    const auto address =
        EnvelopeAddress(QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(first))));
    if (!address) {
        return std::nullopt;
    }
    const char *name = internet_address_get_name(first);
    return Mailbox{name == nullptr ? QByteArray() : QByteArray(name), *address};
}

GObjectPtr<GMimeObject> MakeBody(const QString &text) {
    GObjectPtr<GMimeTextPart> part(g_mime_text_part_new_with_subtype("plain"));
    g_mime_text_part_set_charset(part.get(), "utf-8");
    // A data wrapper, not g_mime_text_part_set_text: that one re-encodes
    // the text to the smallest charset that holds it, iso-8859-1 included.
    const QByteArray bytes = WithCrLfLineEnds(text);
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), bytes.size()));
    GObjectPtr<GMimeDataWrapper> content(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(GMIME_PART(part.get()), content.get());
    // 7bit, quoted-printable or base64, whichever suits 7-bit SMTP best. The
    // header names it even for 7bit, which GMime's choice calls "default".
    const GMimeContentEncoding best =
        g_mime_part_get_best_content_encoding(GMIME_PART(part.get()), GMIME_ENCODING_CONSTRAINT_7BIT);
    g_mime_part_set_content_encoding(GMIME_PART(part.get()),
                                     best == GMIME_CONTENT_ENCODING_DEFAULT ? GMIME_CONTENT_ENCODING_7BIT : best);
    return GObjectPtr<GMimeObject>(GMIME_OBJECT(part.release()));
}

QByteArray Write(GMimeMessage *message) {
    FormatOptionsPtr options(g_mime_format_options_new());
    g_mime_format_options_set_newline_format(options.get(), GMIME_NEWLINE_FORMAT_DOS);
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(message), options.get(), stream.get());
    const GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return QByteArray(reinterpret_cast<const char *>(bytes->data), qsizetype(bytes->len));
}

} // namespace

QByteArray NewMessageId(const QString &domain) {
    InitGMime();
    // The ID's right side must be a host name: an internationalized one in
    // its ASCII form; one that is no host name at all gives way to a neutral one.
    const QByteArray ace = QUrl::toAce(domain);
    GCharPtr id(g_mime_utils_generate_message_id(ace.isEmpty() ? "localhost" : ace.constData()));
    return QByteArray(id.get());
}

MimeMessage BuildMimeMessage(const EmailMessage &message, const QDateTime &date, const QByteArray &messageId,
                             const QString &localSender) {
    InitGMime();
    MimeMessage result;
    GObjectPtr<GMimeMessage> mime(g_mime_message_new(FALSE));

    if (const auto sender = SenderMailbox(message.FromAddress)) {
        result.envelopeSender = sender->address;
        g_mime_message_add_mailbox(mime.get(), GMIME_ADDRESS_TYPE_FROM,
                                   sender->name.isEmpty() ? nullptr : sender->name.constData(),
                                   sender->address.constData());
    } else {
        // As mail(1) does: the null reverse-path, and the local user in From.
        g_mime_message_add_mailbox(mime.get(), GMIME_ADDRESS_TYPE_FROM, nullptr,
                                   WithLineBreaksBlanked(localSender).toUtf8().constData());
    }
    for (const QString &recipient : message.Recipients) {
        if (const auto address = EnvelopeAddress(recipient)) {
            result.envelopeRecipients.append(*address);
            g_mime_message_add_mailbox(mime.get(), GMIME_ADDRESS_TYPE_TO, nullptr, address->constData());
        }
    }
    g_mime_message_set_subject(mime.get(), WithLineBreaksBlanked(message.Subject).toUtf8().constData(), "utf-8");
    g_mime_message_set_date(mime.get(), ToGDateTime(date).get());
    g_mime_message_set_message_id(mime.get(), messageId.constData());
    g_mime_object_set_header(GMIME_OBJECT(mime.get()), "MIME-Version", "1.0", nullptr);

    g_mime_message_set_mime_part(mime.get(), MakeBody(message.BodyPlainText).get());

    for (const auto &[name, value] : message.Headers) {
        if (IsFieldName(name))
            g_mime_object_append_header(GMIME_OBJECT(mime.get()), name.toLatin1().constData(),
                                        WithLineBreaksBlanked(value).toUtf8().constData(), "utf-8");
    }
    result.text = Write(mime.get());
    return result;
}

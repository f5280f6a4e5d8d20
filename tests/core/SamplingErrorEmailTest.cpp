/*
 * Pins the message that BuildSamplingErrorEmail makes from an address text, a name and an error
 * text. The addresses are split at commas and trimmed, the name follows a fixed prefix in the
 * subject, and the error text stands in quotes in a body line that ends in CR LF.
 */
#include "SamplingErrorEmail.h"

#include <gtest/gtest.h>

TEST(SamplingErrorEmail, GoesToEachAddressWithThePrefixedSubjectAndTheLongText) {
    EmailMessage message =
        BuildSamplingErrorEmail(QStringLiteral("  ops@example.org , night@example.org  "), QStringLiteral("Cellar"),
                                QStringLiteral("ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out"));
    EXPECT_EQ(message.Recipients,
              (QStringList{QStringLiteral("ops@example.org"), QStringLiteral("night@example.org")}));
    EXPECT_EQ(message.Subject, QStringLiteral("[Vapomon Sampling Error Alarm] Cellar"));
    EXPECT_EQ(message.BodyPlainText,
              QStringLiteral("Sampling Error = 'ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out'\r\n"));
}

TEST(SamplingErrorEmail, EmptyFieldsGiveNoRecipient) {
    EXPECT_TRUE(BuildSamplingErrorEmail(QString(), QString(), QString()).Recipients.isEmpty());
    // The text has four fields, three of them blank, which leaves one recipient.
    EXPECT_EQ(BuildSamplingErrorEmail(QStringLiteral("a@b,, ,"), QString(), QString()).Recipients.size(), 1);
    EXPECT_EQ(BuildSamplingErrorEmail(QString(), QString(), QString()).Subject,
              QStringLiteral("[Vapomon Sampling Error Alarm] "));
}

/*
 * Runs SplitRecipients over a table of address texts: the text is split at commas, each piece is
 * trimmed, blank pieces are dropped and the rest keep their order, so "b" stays ahead of "a".
 */
#include "EmailRecipients.h"

#include <gtest/gtest.h>

struct RecipientsCase {
    const char *addresses;
    QStringList expected;
};

// GoogleTest finds this overload by argument type; the quotes make texts of nothing but blanks
// visible in its output.
void PrintTo(const RecipientsCase &c, std::ostream *out) {
    *out << '"' << c.addresses << '"';
}

class Recipients : public testing::TestWithParam<RecipientsCase> {};

TEST_P(Recipients, AreTheTrimmedNonEmptyFieldsInOrder) {
    EXPECT_EQ(SplitRecipients(QString::fromLatin1(GetParam().addresses)), GetParam().expected);
}

// " , ," splits into three blank fields and so gives an empty list. The spaces inside "Ops Team
// <...>" stay, as only the ends of a field are trimmed.
INSTANTIATE_TEST_SUITE_P(
    AddressTexts, Recipients,
    testing::Values(RecipientsCase{"ops@example.org, night@example.org", {"ops@example.org", "night@example.org"}},
                    RecipientsCase{"  b@example.org\t,a@example.org  ", {"b@example.org", "a@example.org"}},
                    RecipientsCase{"ops@example.org", {"ops@example.org"}},
                    RecipientsCase{"ops@example.org,,night@example.org", {"ops@example.org", "night@example.org"}},
                    RecipientsCase{"ops@example.org,", {"ops@example.org"}},
                    RecipientsCase{",ops@example.org", {"ops@example.org"}}, RecipientsCase{"", {}},
                    RecipientsCase{"   ", {}}, RecipientsCase{" , ,", {}},
                    RecipientsCase{"Ops Team <ops@example.org>", {"Ops Team <ops@example.org>"}}));

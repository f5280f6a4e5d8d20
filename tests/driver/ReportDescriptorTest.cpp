extern "C" {
#include "report_descriptor.h"
}

#include <gtest/gtest.h>
#include <vector>

struct DescriptorCase {
    const char *name;
    std::vector<unsigned char> descriptor;
    bool has_report_ids;
};

// Test names say which case failed; the rest of the case adds nothing there.
void PrintTo(const DescriptorCase &c, std::ostream *out) {
    *out << c.name;
}

class ReportDescriptor : public testing::TestWithParam<DescriptorCase> {};

TEST_P(ReportDescriptor, TellsWhetherReportsCarryAnId) {
    const DescriptorCase &c = GetParam();
    EXPECT_EQ(zolm_report_descriptor_has_report_ids(c.descriptor.data(), c.descriptor.size()) != 0, c.has_report_ids);
}

// Usage Page (vendor 0xFF00), Usage 1, Collection (application), ...
INSTANTIATE_TEST_SUITE_P(
    Descriptors, ReportDescriptor,
    testing::Values(
        DescriptorCase{"SensorWithReportIdOne",
                       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75,
                        0x08, 0x95, 0x08, 0x09, 0x01, 0x81, 0x02, 0x95, 0x02, 0x09, 0x01, 0xB1, 0x02, 0xC0},
                       true},
        DescriptorCase{"NoReportIds",
                       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x08, 0x09, 0x01, 0x81, 0x02, 0xC0},
                       false},
        // 0x85 inside another item's data is data, not a Report ID item.
        DescriptorCase{"ReportIdByteAsData", {0x26, 0x85, 0x00, 0x75, 0x08, 0xC0}, false},
        // A long item's data is skipped whole.
        DescriptorCase{"LongItemThenReportId", {0xFE, 0x02, 0x10, 0x85, 0x85, 0x85, 0x01}, true},
        DescriptorCase{"LongItemHidingTheByte", {0xFE, 0x02, 0x10, 0x85, 0x85}, false},
        DescriptorCase{"TruncatedItem", {0x06, 0x00}, false},
        DescriptorCase{"TruncatedLongItem", {0x09, 0x01, 0xFE}, false}, DescriptorCase{"Empty", {}, false}),
    [](const testing::TestParamInfo<DescriptorCase> &info) { return info.param.name; });

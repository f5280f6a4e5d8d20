/*
 * Exercises GetZOLMHandle and ReleaseZOLMHandle against emulated sensors that listen on sockets in
 * a directory of each test's own. An open that fails returns a status and leaves the record
 * closed, and where access was refused errno holds the cause. Release succeeds on open, closed and
 * never opened records alike, and must close a descriptor only if the record really owns it.
 */
#include "EmulatorProcess.h"
#include "SensorDirectory.h"
#include "zolm.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

void expectClosed(const ZOLMHandle &handle) {
    EXPECT_EQ(handle.service, nullptr);
    // -1 and not 0 stands for no descriptor, since 0 is a valid one.
    EXPECT_EQ(handle.interface, -1);
    EXPECT_EQ(handle.eventSource, nullptr);
}

bool isOpen(int fd) {
    // Reading the descriptor flags changes nothing and fails if the number is not open.
    return fcntl(fd, F_GETFD) != -1;
}

uint16_t sampledTemperature(ZOLMHandle &handle) {
    std::array<unsigned char, 6> result{};
    EXPECT_EQ(SampleZOLM(&handle, result.data()), ZOLM_SUCCESS);
    // The temperature word comes first, high byte first: 1111 arrives as 0x04 and 0x57, and 4 *
    // 256 + 87 = 1111.
    return static_cast<uint16_t>(result[0] << 8 | result[1]);
}

} // namespace

TEST(Connection, NoSensorGivesNotFoundAndAClosedRecord) {
    SensorDirectory sensors;
    ZOLMHandle handle{};
    EXPECT_EQ(GetZOLMHandle(&handle, 7, nullptr), ZOLM_ERROR_ZOLMNOTFOUND);
    EXPECT_EQ(handle.unit, 7);
    expectClosed(handle);
    // A caller may release after a failed open.
    EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}

TEST(Connection, SocketWithoutListenerIsFoundButNotAccessible) {
    SensorDirectory sensors;
    int stale = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    snprintf(address.sun_path, sizeof address.sun_path, "%s", sensors.socket("sensor0").c_str());
    // Binding creates the socket file, but without listen() a connection to it is refused, hence
    // ECONNREFUSED below.
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

    ZOLMHandle handle{};
    errno = 0;
    EXPECT_EQ(GetZOLMHandle(&handle, 0, nullptr), ZOLM_ERROR_CANTACCESS);
    EXPECT_EQ(errno, ECONNREFUSED);
    expectClosed(handle);
    close(stale);
}

TEST(Connection, DeniedAccessLeavesItsCauseInErrno) {
    SensorDirectory sensors;
    // Declared after the directory and so destroyed before it, while its socket's directory still
    // exists.
    EmulatorProcess sensor(sensors.socket("sensor0"), {"--deny-access"});
    ZOLMHandle handle{};
    errno = 0;
    EXPECT_EQ(GetZOLMHandle(&handle, 0, nullptr), ZOLM_ERROR_CANTACCESS);
    EXPECT_EQ(errno, EACCES);
    expectClosed(handle);
}

TEST(Connection, SensorHeldExclusivelyIsNotAccessible) {
    SensorDirectory sensors;
    EmulatorProcess sensor(sensors.socket("sensor0"), {"--exclusive"});
    ZOLMHandle holder{}, other{};
    ASSERT_EQ(GetZOLMHandle(&holder, 0, nullptr), ZOLM_SUCCESS);
    // Successful calls need not reset errno, so an old value could otherwise pass for the cause.
    errno = 0;
    EXPECT_EQ(GetZOLMHandle(&other, 0, nullptr), ZOLM_ERROR_CANTACCESS);
    EXPECT_EQ(errno, EBUSY);
    expectClosed(other);

    EXPECT_EQ(ReleaseZOLMHandle(&holder), ZOLM_SUCCESS);
    // The refusal lasts only as long as the holder: after its release the same record opens
    // normally.
    EXPECT_EQ(GetZOLMHandle(&other, 0, nullptr), ZOLM_SUCCESS);
    EXPECT_EQ(ReleaseZOLMHandle(&other), ZOLM_SUCCESS);
}

TEST(Connection, FirstSensorByNameServesEveryUnit) {
    SensorDirectory sensors;
    // Started first on purpose: if the order of starting decided, the readings would be 2222 and
    // not 1111.
    EmulatorProcess second(sensors.socket("sensor-b"), {"--temperature", "2222"});
    EmulatorProcess first(sensors.socket("sensor-a"), {"--temperature", "1111"});
    for (int32_t unit : {0, 5}) {
        ZOLMHandle handle{};
        ASSERT_EQ(GetZOLMHandle(&handle, unit, nullptr), ZOLM_SUCCESS);
        // The unit is kept in the record as given but does not choose the sensor.
        EXPECT_EQ(handle.unit, unit);
        EXPECT_EQ(sampledTemperature(handle), 1111) << "unit " << unit;
        EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
    }
}

TEST(Connection, SecondReleaseClosesNothing) {
    SensorDirectory sensors;
    EmulatorProcess sensor(sensors.socket("sensor0"));
    ZOLMHandle handle{};
    ASSERT_EQ(GetZOLMHandle(&handle, 0, nullptr), ZOLM_SUCCESS);
    // Saved now because the release sets the field to -1.
    int released_fd = handle.interface;
    EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
    expectClosed(handle);

    // The number is free again and goes to the next file opened.
    int reused = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // With another number the check below would prove nothing, as a second close would hit some
    // other descriptor.
    ASSERT_EQ(reused, released_fd);
    EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
    EXPECT_TRUE(isOpen(reused));
    close(reused);
}

TEST(Connection, ReleasingANeverOpenedRecordClosesNothing) {
    // A record the caller only zero-filled names descriptor 0; give it a
    // live descriptor instead, to see that release leaves it alone.
    int unrelated = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ZOLMHandle handle{};
    // The service is still null, so release must not take a valid number in this field alone as
    // the sign of an open record.
    handle.interface = unrelated;
    EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
    EXPECT_TRUE(isOpen(unrelated));
    close(unrelated);
}

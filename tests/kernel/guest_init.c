/*
 * The test guest's init: mounts what libudev and the sanitizers read, loads
 * the HID modules, runs the program named after "--" on the kernel command
 * line and powers the machine off, so that qemu ends with the guest.
 * Anything that goes wrong is printed as a FAIL line on the console.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

/* hidraw is built into hid.ko, uhid makes the devices and hid-generic binds
 * them, without which no hidraw node appears. The kernel package ships no
 * modules.dep, so the order is written here. */
static const char *const modules[] = {"/modules/hid.ko", "/modules/uhid.ko", "/modules/hid-generic.ko"};

static const struct {
    const char *type;
    const char *target;
} filesystems[] = {{"proc", "/proc"}, {"sysfs", "/sys"}, {"devtmpfs", "/dev"}};

static int failed(const char *what, const char *name) {
    printf("FAIL guest setup: %s %s: %s\n", what, name, strerror(errno));
    return -1;
}

static int load_module(const char *path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return failed("opening", path);
    }
    int status = (int)syscall(SYS_finit_module, fd, "", 0);
    int error = errno;
    close(fd);
    errno = error;
    return status == 0 ? 0 : failed("loading", path);
}

static int set_up(void) {
    for (size_t i = 0; i < sizeof filesystems / sizeof filesystems[0]; i++) {
        if (mount(filesystems[i].type, filesystems[i].target, filesystems[i].type, 0, NULL) != 0) {
            return failed("mounting", filesystems[i].target);
        }
    }
    for (size_t i = 0; i < sizeof modules / sizeof modules[0]; i++) {
        if (load_module(modules[i]) != 0) {
            return -1;
        }
    }
    return 0;
}

static void run(char **argv) {
    pid_t child = fork();
    if (child < 0) {
        failed("starting", argv[0]);
        return;
    }
    if (child == 0) {
        execv(argv[0], argv);
        failed("executing", argv[0]);
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) {
        failed("waiting for", argv[0]);
    } else if (WIFSIGNALED(status)) {
        printf("FAIL %s: killed by signal %d\n", argv[0], WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
        printf("FAIL %s: exit status %d\n", argv[0], WEXITSTATUS(status));
    }
}

int main(int argc, char **argv) {
    setvbuf(stdout, NULL, _IOLBF, 0);
    if (argc < 2) {
        printf("FAIL guest setup: no program named on the kernel command line\n");
    } else if (set_up() == 0) {
        run(argv + 1);
    }
    reboot(RB_POWER_OFF);
    return 0;
}

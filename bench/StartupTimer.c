/* The benchmarks' start-up timer: starts a program and times, driven by X events rather than
 * polling, when its top-level window whose title contains TITLE is mapped and when the X server
 * first reports pixels drawn in it (the DAMAGE extension).
 *   Build: gcc -O2 -o startup_timer StartupTimer.c -lX11 -lXdamage   (libx11-dev libxdamage-dev)
 *   Usage: DISPLAY=:N startup_timer [-w watch_ms] TITLE command [arguments...]
 * Prints "pid=N " at once, then "map_ms=X paint_ms=Y last_damage_ms=Z ndamage=K" once it has watched
 * the window for watch_ms (default 2000) after it appeared, or after 30 s; times count from just
 * before the program is started, -1 where nothing came. It leaves the program running and reaps it
 * once the caller has ended it by its pid; it exits 2 when no such window appeared. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
static int ignore_err(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static int title_matches(Display* d, Window w, const char* title, Atom net_wm_name, Atom utf8) {
    char* name = NULL;
    int ok = 0;
    if (XFetchName(d, w, &name) && name) {
        ok = strcasestr(name, title) != NULL;
        XFree(name);
    }
    if (ok)
        return 1;
    Atom type;
    int fmt;
    unsigned long n, after;
    unsigned char* p = NULL;
    if (XGetWindowProperty(d, w, net_wm_name, 0, 1024, False, utf8, &type, &fmt, &n, &after, &p) == Success &&
        p) {
        ok = strcasestr((char*)p, title) != NULL;
        XFree(p);
    }
    return ok;
}

int main(int argc, char** argv) {
    double watch_ms = 2000;
    int i = 1;
    if (argc > 2 && !strcmp(argv[1], "-w")) {
        watch_ms = atof(argv[2]);
        i = 3;
    }
    if (argc - i < 2) {
        fprintf(stderr, "usage: startup_timer [-w watch_ms] TITLE command [arguments...]\n");
        return 1;
    }
    const char* title = argv[i];
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    XSetErrorHandler(ignore_err);
    int dmg_ev, dmg_err;
    if (!XDamageQueryExtension(d, &dmg_ev, &dmg_err)) {
        fprintf(stderr, "no DAMAGE\n");
        return 1;
    }
    Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[i + 1], argv + i + 1);
        perror("exec");
        _exit(127);
    }
    printf("pid=%d ", pid);
    fflush(stdout);

    Window target = 0, mapped[256];
    int nmapped = 0;
    double t_map = -1, t_paint = -1, t_last = -1, deadline = t0 + 30000;
    int ndmg = 0;
    int fd = ConnectionNumber(d);
    for (;;) {
        double t = now_ms();
        if (t >= deadline)
            break;
        if (!XPending(d)) {
            struct pollfd pfd = {fd, POLLIN, 0};
            poll(&pfd, 1, (int)(deadline - t) + 1);
            if (!XPending(d))
                continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        t = now_ms();
        if (e.type == CreateNotify && e.xcreatewindow.parent == root && !target) {
            /* watch title changes; track damage from creation on, so no
             * drawing after map can slip past before we attach */
            XSelectInput(d, e.xcreatewindow.window, PropertyChangeMask);
            XDamageCreate(d, e.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (!target && (e.type == MapNotify || e.type == PropertyNotify)) {
            Window w = e.type == MapNotify ? e.xmap.window : e.xproperty.window;
            if (e.type == MapNotify) {
                if (e.xmap.override_redirect)
                    continue;
                if (nmapped < 256)
                    mapped[nmapped++] = w;
            } else {
                int m = 0;
                for (int k = 0; k < nmapped; k++)
                    m |= mapped[k] == w;
                if (!m)
                    continue;
            }
            if (title_matches(d, w, title, net_wm_name, utf8)) {
                target = w;
                t_map = t - t0;
                deadline = t + watch_ms;
            }
        } else if (e.type == dmg_ev + XDamageNotify) {
            XDamageNotifyEvent* de = (XDamageNotifyEvent*)&e;
            XDamageSubtract(d, de->damage, None, None);
            if (!target || de->drawable != target)
                continue;
            if (t_paint < 0)
                t_paint = t - t0;
            t_last = t - t0;
            ndmg++;
        }
    }
    printf("map_ms=%.1f paint_ms=%.1f last_damage_ms=%.1f ndamage=%d\n", t_map, t_paint, t_last, ndmg);
    fflush(stdout);
    XCloseDisplay(d);
    /* stay the parent so the child is reaped; the caller kills it by pid */
    int st;
    waitpid(pid, &st, 0);
    return t_map < 0 ? 2 : 0;
}

// The reader beside the e-book reader a person would otherwise pick for a Hebrew text on
// Debian (fbreader), on one lesson under one Xvfb display: the lesson's text is written as an
// FB2 document for fbreader, the reader opens the lesson itself. Each program is started with
// fresh settings folders, in turns, and measured from outside alike: the time until one of its
// top-level windows (found by _NET_WM_PID) is mapped and a picture of it shows a drawn page;
// then, 3 s after the start, its resident memory (anonymous, mapped files, shared memory) and
// the CPU time its threads used; and whether its page shows letters or empty boxes. Medians
// over the runs; the figures are ours over fbreader's.
#include "bench/peers/page_ink.h"
#include "bench/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLesson = 1;
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kPoll = std::chrono::milliseconds(2);

struct Program {
    std::string name;
    std::vector<std::string> argv; // with the program's path first
    // A settings file put into the fresh config folder first (path under it, content), so that
    // the program opens on the lesson rather than asking for a font; empty: none.
    std::string settingsPath, settings;
};

struct Sample {
    double mappedMs = -1; // start to a mapped window of the process
    double windowMs = -1; // start to a mapped window with its page drawn; -1 if never
    long anonKb = 0, fileKb = 0, shmemKb = 0;
    double cpuMs = 0;      // all its threads' run time, from the scheduler (nanoseconds)
    long cpuTicks = 0;     // the same from utime + stime, in clock ticks
    std::string anonParts; // where the anonymous memory is, from /proc/PID/smaps
    PageInk ink;           // of the page 3 s after the start
    GreyImage page;        // that page
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Starts a program with its output discarded and the given variables added to ours.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> args2 = args;
    std::vector<char*> argv;
    for (std::string& a : args2)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string v(*e);
        bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) {
            return v.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        });
        if (!replaced) vars.push_back(v);
    }
    vars.insert(vars.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> env;
    for (std::string& v : vars)
        env.push_back(v.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool runToEnd(const std::vector<std::string>& args) {
    pid_t pid = spawn(args, {});
    int status = -1;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The lesson's Unicode text, one paragraph per non-empty line, as an FB2 document.
bool writeFb2(const fs::path& text, const fs::path& fb2) {
    std::ifstream in(text);
    std::ofstream out(fb2);
    if (!in || !out) return false;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">\n"
           "<description><title-info><book-title>Lesson "
        << kLesson << "</book-title><lang>he</lang></title-info></description>\n<body><section>\n";
    std::string line;
    int paragraphs = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        out << "<p>" << xmlEscaped(line) << "</p>\n";
        ++paragraphs;
    }
    out << "</section></body>\n</FictionBook>\n";
    return paragraphs > 0 && bool(out);
}

class Display {
public:
    bool open(const std::string& name) {
        connection_ = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const char atom[] = "_NET_WM_PID";
        auto reply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)>(
            xcb_intern_atom_reply(connection_,
                                  xcb_intern_atom(connection_, 0, sizeof atom - 1, atom), nullptr),
            &free);
        if (!reply) return false;
        pidAtom_ = reply->atom;
        return true;
    }
    ~Display() {
        if (connection_) xcb_disconnect(connection_);
    }

    // The largest mapped top-level window whose _NET_WM_PID is pid; 0 when none is.
    xcb_window_t mappedWindowOf(pid_t pid) {
        auto tree =
            reply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree) return 0;
        xcb_window_t* children = xcb_query_tree_children(tree.get());
        int count = xcb_query_tree_children_length(tree.get());
        xcb_window_t best = 0;
        int bestArea = 0;
        for (int i = 0; i < count; ++i) {
            xcb_window_t w = children[i];
            auto attributes = reply(xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, w), nullptr));
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            auto property = reply(xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
            if (!property || xcb_get_property_value_length(property.get()) != 4) continue;
            std::uint32_t owner = 0;
            std::memcpy(&owner, xcb_get_property_value(property.get()), 4);
            if (pid_t(owner) != pid) continue;
            auto geometry = reply(
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, w), nullptr));
            int area = geometry ? geometry->width * geometry->height : 0;
            if (area > bestArea) best = w, bestArea = area;
        }
        return best;
    }

    // The window's picture as it is on the screen (the part inside the screen).
    GreyImage grab(xcb_window_t w) {
        auto geometry =
            reply(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, w), nullptr));
        if (!geometry) return {};
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        int x = std::max(0, -int(geometry->x)), y = std::max(0, -int(geometry->y));
        int width = std::min(int(geometry->width), int(screen->width_in_pixels) - geometry->x) - x;
        int height =
            std::min(int(geometry->height), int(screen->height_in_pixels) - geometry->y) - y;
        if (width <= 0 || height <= 0) return {};
        auto image = reply(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, std::int16_t(x),
                          std::int16_t(y), std::uint16_t(width), std::uint16_t(height), ~0u),
            nullptr));
        if (!image || image->depth != 24) return {};
        return greyFromBgrx(xcb_get_image_data(image.get()),
                            std::size_t(xcb_get_image_data_length(image.get())), width, height);
    }

private:
    template <class T> static std::unique_ptr<T, decltype(&free)> reply(T* r) {
        return std::unique_ptr<T, decltype(&free)>(r, &free);
    }
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
};

// RssAnon, RssFile and RssShmem of /proc/PID/status, in kB.
// Keeps a page picture as a PGM file, for a person to look at what was decided on.
void writePgm(const GreyImage& image, const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P5\n" << image.width << ' ' << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.pixels.data()),
              std::streamsize(image.pixels.size()));
}

bool readMemory(pid_t pid, Sample* s) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    int found = 0;
    while (std::getline(in, line)) {
        long value = 0;
        if (std::sscanf(line.c_str(), "RssAnon: %ld", &value) == 1) s->anonKb = value, ++found;
        if (std::sscanf(line.c_str(), "RssFile: %ld", &value) == 1) s->fileKb = value, ++found;
        if (std::sscanf(line.c_str(), "RssShmem: %ld", &value) == 1) s->shmemKb = value, ++found;
    }
    return found == 3;
}

// The anonymous resident memory by where it lies: the heap, each large unnamed mapping (an
// image held whole, say), the other unnamed ones, the stacks, and the pages of libraries and
// the program written at load (relocations, static data).
std::string anonymousParts(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string line, name;
    long heap = 0, stacks = 0, small = 0, files = 0;
    std::vector<long> large;
    while (std::getline(in, line)) {
        unsigned long from = 0, to = 0;
        char perms[8] = {};
        int consumed = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %7s %*s %*s %*s%n", &from, &to, perms, &consumed) ==
            3) {
            std::size_t at = line.find_first_not_of(' ', std::size_t(consumed));
            name = at == std::string::npos ? "" : line.substr(at);
            continue;
        }
        long kb = 0;
        if (std::sscanf(line.c_str(), "Anonymous: %ld", &kb) != 1 || kb == 0) continue;
        if (name == "[heap]")
            heap += kb;
        else if (name.rfind("[stack", 0) == 0)
            stacks += kb;
        else if (name.empty() && kb >= 512)
            large.push_back(kb);
        else if (name.empty() || name[0] == '[')
            small += kb;
        else
            files += kb;
    }
    std::string out = "heap " + std::to_string(heap) + " kB";
    for (long kb : large)
        out += ", one unnamed mapping " + std::to_string(kb) + " kB";
    out += ", other unnamed " + std::to_string(small) + " kB, stacks " + std::to_string(stacks) +
           " kB, written pages of libraries " + std::to_string(files) + " kB";
    return out;
}

// The run time of all the process's threads so far.
bool readCpu(pid_t pid, Sample* s) {
    fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double ns = 0;
    for (const auto& task : fs::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double running = 0;
        if (in >> running) ns += running;
    }
    s->cpuMs = ns / 1e6;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t close = all.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    s->cpuTicks = utime + stime;
    return !error && ns > 0;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// One start of a program, measured; false when it does not get as far as a drawn page.
bool measure(Display& display, const Program& program, const fs::path& home, Sample* s) {
    std::error_code error;
    for (const char* folder : {"config", "cache", "data", "runtime"})
        fs::create_directories(home / folder, error);
    fs::permissions(home / "runtime", fs::perms::owner_all, error);
    if (!program.settingsPath.empty()) {
        fs::path file = home / "config" / program.settingsPath;
        fs::create_directories(file.parent_path(), error);
        std::ofstream(file) << program.settings;
    }
    if (error) {
        std::fprintf(stderr, "peers_bench: cannot make %s: %s\n", home.c_str(),
                     error.message().c_str());
        return false;
    }
    std::vector<std::string> env = {
        "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_CACHE_HOME=" + (home / "cache").string(),
        "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
    };
    auto start = Clock::now();
    pid_t pid = spawn(program.argv, env);
    if (pid <= 0) return false;
    xcb_window_t window = 0;
    while (Clock::now() - start < kSettle) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before %lld s\n", program.name.c_str(),
                         (long long)kSettle.count());
            return false;
        }
        if (s->windowMs < 0) {
            if (!window) {
                window = display.mappedWindowOf(pid);
                if (window)
                    s->mappedMs =
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            if (window) {
                auto shot = Clock::now();
                if (pageDrawn(measureInk(pageArea(display.grab(window)))))
                    s->windowMs = std::chrono::duration<double, std::milli>(shot - start).count();
            }
        }
        std::this_thread::sleep_for(kPoll);
    }
    bool read = readMemory(pid, s) && readCpu(pid, s);
    s->anonParts = anonymousParts(pid);
    if (window) s->page = pageArea(display.grab(window));
    s->ink = measureInk(s->page);
    stop(pid);
    return read && s->windowMs >= 0;
}

struct Totals {
    std::vector<double> mappedMs, windowMs, anonKb, fileKb, shmemKb, cpuMs, ticks;
    PageInk ink; // of the last run
    std::string anonParts;
    void add(const Sample& s) {
        mappedMs.push_back(s.mappedMs);
        windowMs.push_back(s.windowMs);
        anonKb.push_back(double(s.anonKb));
        fileKb.push_back(double(s.fileKb));
        shmemKb.push_back(double(s.shmemKb));
        cpuMs.push_back(s.cpuMs);
        ticks.push_back(double(s.cpuTicks));
        ink = s.ink;
        anonParts = s.anonParts;
    }
};

void printTotals(const char* name, const Totals& t) {
    std::printf("%-9s median mapped %.1f ms, window %.1f ms, anonymous %.0f kB, mapped files %.0f "
                "kB, shared "
                "memory %.0f kB, CPU %.1f ms (%.0f ticks) in 3 s\n",
                name, median(t.mappedMs), median(t.windowMs), median(t.anonKb), median(t.fileKb),
                median(t.shmemKb), median(t.cpuMs), median(t.ticks));
    std::printf("%-9s page: %d glyph-sized marks, %d of them boxes (%.0f%%): %s\n", name,
                t.ink.glyphs, t.ink.boxes, t.ink.glyphs ? 100.0 * t.ink.boxes / t.ink.glyphs : 0.0,
                pageTextName(pageText(t.ink)));
    std::printf("%-9s anonymous memory (last run): %s\n", name, t.anonParts.c_str());
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: peers_bench READER FBREADER [RUNS [KEEP_DIR]]\n");
        return 2;
    }
    int runs = argc > 3 ? std::atoi(argv[3]) : 10;
    if (runs < 1) runs = 10;
    fs::path keep = argc > 4 ? fs::path(argv[4]) : fs::path(); // where the last pages are kept
    std::error_code error;
    if (!keep.empty()) fs::create_directories(keep, error);
    const char* tmp = std::getenv("TMPDIR");
    fs::path work = fs::path(tmp && *tmp ? tmp : "/tmp") / ("vw-peers-" + std::to_string(getpid()));
    fs::create_directories(work, error);
    if (error) {
        std::fprintf(stderr, "peers_bench: cannot make %s: %s\n", work.c_str(),
                     error.message().c_str());
        return 1;
    }
    fs::path text = work / "lesson.txt", fb2 = work / "lesson.fb2";
    if (!runToEnd({argv[1], "--export", std::to_string(kLesson), "--text", "--base", "1488", "-o",
                   text.string()}) ||
        !writeFb2(text, fb2)) {
        std::fprintf(stderr, "peers_bench: could not write lesson %d as FB2\n", kLesson);
        return 1;
    }
    std::string name;
    pid_t server = startXvfb(&name, true);
    Display display;
    if (!server || !display.open(name)) {
        std::fprintf(stderr, "peers_bench: no Xvfb display\n");
        if (server) kill(server, SIGTERM), waitpid(server, nullptr, 0);
        return 1;
    }
    setenv("DISPLAY", name.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    Program programs[2] = {{"versewell",
                            {argv[1]},
                            "quillmere/versewell.ini",
                            "[General]\nLesson=dword:" + std::to_string(kLesson) +
                                "\nFlags=dword:d1140044\nFontName=David CLM\n"},
                           {"fbreader", {argv[2], fb2.string()}, "", ""}};
    Totals totals[2];
    bool ok = true;
    std::printf("run  program   mapped ms  window ms  anon kB  file kB  shmem kB  cpu ms  ticks\n");
    for (int run = 0; run < runs && ok; ++run) {
        for (int k = 0; k < 2 && ok; ++k) {
            int which = (run + k) % 2; // who goes first alternates
            Sample s;
            fs::path home = work / (programs[which].name + "-" + std::to_string(run));
            ok = measure(display, programs[which], home, &s);
            std::printf("%3d  %-9s %9.1f  %9.1f %8ld %8ld %9ld %7.1f %6ld\n", run,
                        programs[which].name.c_str(), s.mappedMs, s.windowMs, s.anonKb, s.fileKb,
                        s.shmemKb, s.cpuMs, s.cpuTicks);
            if (!ok)
                std::fprintf(stderr, "peers_bench: %s showed no page\n",
                             programs[which].name.c_str());
            totals[which].add(s);
            if (!keep.empty()) writePgm(s.page, keep / (programs[which].name + "-page.pgm"));
            std::fflush(stdout);
        }
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    fs::remove_all(work, error);
    if (!ok) return 1;
    printTotals("versewell", totals[0]);
    printTotals("fbreader", totals[1]);
    // The page check must tell the two apart here: fbreader's default font has no Hebrew.
    if (pageText(totals[0].ink) != PageText::Letters ||
        pageText(totals[1].ink) != PageText::Boxes) {
        std::fprintf(stderr, "peers_bench: expected letters on versewell's page and boxes on "
                             "fbreader's\n");
        return 1;
    }
    std::printf("figure window-vs-fbreader %.3f\n",
                median(totals[0].windowMs) / median(totals[1].windowMs));
    std::printf("figure private-memory-vs-fbreader %.3f\n",
                median(totals[0].anonKb) / median(totals[1].anonKb));
    std::printf("figure cpu-vs-fbreader %.3f\n", median(totals[0].cpuMs) / median(totals[1].cpuMs));
    return 0;
}

// The fuzz harnesses' own driver where libFuzzer is not at hand: a fixed number of inputs made by a
// deterministic mutation of the seeds (flips, insertions, deletions, copies, splices and the readers'
// own words), each handed to LLVMFuzzerTestOneInput. The same seeds and count always try the same inputs,
// so a failure found once is found again.
//   fuzz-driver --runs N SEED_FILE...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

static uint64_t state = 0x9e3779b97f4a7c15ull;

// The next number of a xorshift sequence: random enough, and the same at every run.
static uint64_t next(void)
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// A number below n.
static size_t below(size_t n)
{
    return n ? (size_t)(next() % n) : 0;
}

// Words the readers look for, and the bytes that end and split their lines.
static const char *const words[] = {
    "\n", "\r\n", "\r", " ", "\t", "=", "#", ",", "0", "9", "-", "\0",
    "brote-scores 1\n", "brote-progress 1\n", "furthest ", "name ", " yes ", " no ",
    "2026-12-17T08:01:02Z", "9999-99-99T99:99:99Z", "2024-02-29T23:59:59Z",
    "fullscreen = yes", "scale = auto", "mute", "language = en", "music_volume", "effects_volume",
    "keys.fire = ", "left ctrl, space", "spcae", "pad.fire = ", "none", "keys.jump", "touch_size",
};

// One mutation of a text, in place.
static void mutate(std::string &t, const std::vector<std::string> &seeds)
{
    switch (below(7)) {
    case 0:   // flip a bit
        if (!t.empty())
            t[below(t.size())] ^= (char)(1 << below(8));
        break;
    case 1:   // a random byte in
        t.insert(below(t.size() + 1), 1, (char)below(256));
        break;
    case 2:   // a stretch out
        if (!t.empty()) {
            size_t at = below(t.size());
            t.erase(at, 1 + below(t.size() - at));
        }
        break;
    case 3:   // a stretch copied elsewhere
        if (!t.empty()) {
            size_t at = below(t.size()), len = 1 + below(t.size() - at);
            t.insert(below(t.size() + 1), t.substr(at, len));
        }
        break;
    case 4:   // a word of the readers in
    case 5: {
        const char *w = words[below(sizeof words / sizeof words[0])];
        t.insert(below(t.size() + 1), std::string(w, *w ? strlen(w) : 1));
        break;
    }
    default: {   // spliced with another seed
        const std::string &o = seeds[below(seeds.size())];
        size_t cut = below(t.size() + 1), from = below(o.size() + 1);
        t = t.substr(0, cut) + o.substr(from);
        break;
    }
    }
    if (t.size() > 20000)
        t.resize(20000);
}

int main(int argc, char **argv)
{
    long runs = 10000;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = atol(argv[++i]);
            continue;
        }
        FILE *f = fopen(argv[i], "rb");
        if (!f) {
            fprintf(stderr, "fuzz-driver: cannot read %s\n", argv[i]);
            return 2;
        }
        std::string s;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
            s.append(buf, n);
        fclose(f);
        seeds.push_back(s);
    }
    if (seeds.empty())
        seeds.push_back("");
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (const std::string &s : seeds)
        LLVMFuzzerTestOneInput((const uint8_t *)s.data(), s.size());
    for (long r = 0; r < runs; r++) {
        std::string t = seeds[below(seeds.size())];
        for (size_t m = 1 + below(8); m > 0; m--)
            mutate(t, seeds);
        LLVMFuzzerTestOneInput((const uint8_t *)t.data(), t.size());
    }
    printf("fuzz-driver: %ld inputs, every one read without a fault\n", runs + (long)seeds.size());
    return 0;
}

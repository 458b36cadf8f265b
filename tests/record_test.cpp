// Recordings: a short game recorded and replayed to the same state; every cut of it refused as incomplete;
// and a table of damaged and hostile files given to the real replay tool, which must end with a clear
// message and the right status, never hang, spin or crash.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "harness.h"
#include "process.h"
#include "game/game.h"
#include "shell/shell.h"
#include "media/media.h"

namespace {

// A short game: START in the menu, Y at the briefing, START at pass 5 (game over), Y there, and the
// menu's exit entry. Each screen gets its step once it has polled an empty queue three times.
std::deque<std::vector<int>> steps;
std::deque<SDL_Event> handing;
int empties, passes;

void tap_into_queue(int button)
{
    for (int down = 1; down >= 0; down--)
        handing.push_back(harness::button_event(button, down));
}

void short_game_frame()
{
    empties = 0;
    if (++passes == 5)
        tap_into_queue(BTN_START);
}

int short_game_event(SDL_Event *ev)
{
    if (handing.empty() && ++empties == 3 && !steps.empty()) {
        for (int b : steps.front())
            tap_into_queue(b);
        steps.pop_front();
    }
    if (handing.empty())
        return 0;
    empties = 0;
    *ev = handing.front();
    handing.pop_front();
    return 1;
}

const InputSource short_game = {short_game_frame, short_game_event};

void lost()
{
    throw std::runtime_error("the game left the recording");
}

std::string read_bytes(const std::string &path)
{
    std::string bytes;
    FILE *f = fopen(path.c_str(), "rb");
    for (int c; f && (c = fgetc(f)) != EOF;)
        bytes += (char)c;
    if (f)
        fclose(f);
    return bytes;
}

class Recordings : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        harness::init();
        dir = proc::scratch_dir();
    }
    void TearDown() override
    {
        harness::reset_input();
        proc::remove_tree(dir);
    }

    // Record the short game into dir/short.brec from a fresh start; returns the state at its end.
    unsigned record_short_game()
    {
        steps = {{BTN_START}, {BTN_Y}, {BTN_Y}, {BTN_DOWN, BTN_DOWN, BTN_START}};
        handing.clear();
        empties = passes = 0;
        harness::fresh_start();
        EXPECT_EQ(record_start(&short_game, (dir + "/short.brec").c_str()), 0);
        run_main_cycle();
        EXPECT_EQ(record_finish(), 0);
        return game_state_hash();
    }
};

// What the recorder writes, the reader accepts and plays to its end, to the same state.
TEST_F(Recordings, AShortGameReplaysToTheSameState)
{
    unsigned recorded = record_short_game();
    EXPECT_EQ(passes, 5) << "the short game was not played as scripted";
    harness::fresh_start();
    ASSERT_EQ(replay_start((dir + "/short.brec").c_str()), 0) << replay_problem();
    set_replay_lost_hook(lost);
    run_main_cycle();
    set_replay_lost_hook(nullptr);
    EXPECT_TRUE(replay_finished());
    EXPECT_EQ(replay_frames(), 5);
    EXPECT_EQ(game_state_hash(), recorded);
}

TEST_F(Recordings, EveryCutIsRefusedAsIncomplete)
{
    record_short_game();
    std::string whole = read_bytes(dir + "/short.brec");
    ASSERT_GT(whole.size(), 20u);
    std::string cut_path = dir + "/cut.brec";
    for (size_t n = 0; n < whole.size(); n++) {
        proc::write_file(cut_path, whole.substr(0, n));
        ASSERT_EQ(replay_start(cut_path.c_str()), -1) << "cut after " << n << " bytes was accepted";
        std::string why = replay_problem();
        EXPECT_NE(why.find(n < 7 ? "not a recording" : "incomplete"), std::string::npos) << n << ": " << why;
    }
    proc::write_file(cut_path, whole);
    EXPECT_EQ(replay_start(cut_path.c_str()), 0) << replay_problem();
    harness::reset_input();
}

// A hostile recording: its bytes (or a special file made in its place), how the replay tool must end,
// and what it must say.
enum Kind { BYTES, EMPTY, DIRECTORY, FIFO, MISSING, HUGE };
struct HostileCase {
    const char *name;
    Kind kind;
    std::string bytes;
    int status;
    const char *says;
};

std::string header() { return std::string("BRTREC\001", 7); }

TEST(HostileRecordings, EndWithAClearMessage)
{
    std::string playthrough = read_bytes(std::string(BROTE_SOURCE_DIR) + "/tests/data/playthrough.brec");
    ASSERT_GT(playthrough.size(), 1000u);
    std::string flipped_end = playthrough;
    flipped_end.back() ^= 0x01;                        // the end mark becomes a pass mark
    std::string flipped_code = playthrough;
    flipped_code[7] = (char)(flipped_code[7] ^ 0x80);  // the first code becomes an unknown one
    const HostileCase cases[] = {
        {"empty file", EMPTY, "", 2, "not a recording"},
        {"directory", DIRECTORY, "", 2, "not a regular file"},
        {"FIFO with no writer", FIFO, "", 2, "not a regular file"},
        {"missing file", MISSING, "", 2, "cannot be opened"},
        {"larger than any recording", HUGE, "", 2, "longer than any recording"},
        {"another version", BYTES, std::string("BRTREC\002\000", 8), 2, "version 2"},
        {"cut after 8 bytes", BYTES, playthrough.substr(0, 8), 2, "incomplete"},
        {"cut right after a run's code", BYTES, header() + "\006", 2, "incomplete"},
        {"run of 0 empty answers", BYTES, header() + std::string("\006\000\000", 3), 2, "out of range"},
        {"run of 2^21", BYTES, header() + std::string("\006\200\200\200\001\000", 6), 2, "out of range"},
        {"run of 2^31", BYTES, header() + std::string("\006\200\200\200\200\010\000", 7), 2, "longer than"},
        {"run of 2^64-1", BYTES, header() + "\006" + std::string(9, '\377') + std::string("\001\000", 2), 2,
         "longer than"},
        {"number of 11 bytes", BYTES, header() + "\003" + std::string(10, '\377') + std::string("\001\000", 2), 2,
         "longer than"},
        {"button 256", BYTES, header() + std::string("\003\200\002\000", 4), 2, "out of range"},
        {"unknown code", BYTES, flipped_code, 2, "unknown code"},
        {"end mark flipped", BYTES, flipped_end, 2, "incomplete"},
        {"bytes after the end mark", BYTES, playthrough + "\001", 2, "after the end mark"},
        {"passes the game never asks for", BYTES, header() + std::string(100, '\001') + std::string("\000", 1), 1,
         "lost frames"},
    };
    std::string dir = proc::scratch_dir();
    for (const HostileCase &c : cases) {
        std::string path = dir + "/case";
        proc::remove_tree(path);
        if (c.kind == BYTES || c.kind == EMPTY)
            proc::write_file(path, c.bytes);
        else if (c.kind == DIRECTORY)
            mkdir(path.c_str(), 0755);
        else if (c.kind == FIFO)
            mkfifo(path.c_str(), 0644);
        else if (c.kind == HUGE) {
            proc::write_file(path, "");
            ASSERT_EQ(truncate(path.c_str(), 17 << 20), 0);
        }
        proc::Job job;
        job.argv = {proc::build_dir() + "/brote-replay", path};
        job.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        proc::Run r = proc::run(job);
        ASSERT_TRUE(r.ended) << c.name << ": " << proc::describe(r);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << proc::describe(r);
        EXPECT_NE((r.err + r.out).find(c.says), std::string::npos) << c.name << ": " << proc::describe(r);
    }
    proc::remove_tree(dir);
}

}  // namespace

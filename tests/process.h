// Running the game's programs as real processes: with an environment and a working folder of their own,
// stopped by a signal once they say they wait, and killed (a failure) only after a generous deadline.
#pragma once
#include <string>
#include <vector>

namespace proc {

struct Job {
    std::vector<std::string> argv;   // argv[0]: the program's path
    std::vector<std::string> env;    // NAME=VALUE: added to the test's environment, or replacing a variable there;
                                     // NAME alone: that variable taken out of it
    std::string cwd;                 // the working folder; empty: the test's own
    std::string ready;               // text on stdout that says the program waits; empty: just let it run
    int stop = 0;                    // signal sent once the ready text is out
};

struct Run {
    bool ended = false;    // ended by itself or by the signal before the deadline
    bool ready = false;    // printed the ready text
    int status = -1;       // exit status, when it exited
    int signal = 0;        // the signal that ended it, when one did
    std::string out, err;
};

Run run(const Job &job);
std::string build_dir();                            // where the programs are built
std::string scratch_dir();                          // a new empty folder under TMPDIR or /tmp
void remove_tree(const std::string &dir);
void write_file(const std::string &path, const std::string &bytes);
std::string read_file(const std::string &path);        // the file's bytes; empty when it cannot be read
std::string describe(const Run &r);                 // how it ended, with its output, for failure messages

}  // namespace proc

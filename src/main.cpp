// Brote's entry point: everything lives in the game library.
#include "shell/shell.h"

int main(int argc, char **argv)
{
    return brote_main(argc, argv);
}

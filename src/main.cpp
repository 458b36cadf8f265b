// Brote's entry point: everything lives in the game library.
#include "shell/shell.h"

int main(int, char **)
{
    return brote_main();
}

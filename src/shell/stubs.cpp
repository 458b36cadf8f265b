// Stand-ins for routines whose real versions are still being written; each goes when its version lands.
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include "npc/npc.h"



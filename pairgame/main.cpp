// pairgame: the pair-clearing arcade puzzle.
#include "game.h"

int main(int, char**) { return pairgame::run(); }

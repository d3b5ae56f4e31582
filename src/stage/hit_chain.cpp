#include "stage/hit_chain.h"

HitChain g_chain;

void reset_hit_chain() {
    g_chain.count = 0;
    g_chain.timer = 300;
    g_chain.max = 0;
}

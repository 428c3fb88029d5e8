// The seeding check stays active in every build type.
#undef NDEBUG
#include "utils/random.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace {

const int N_WORDS = 25;
const int SHIFT_M = 7;
const uint32_t TWIST = 0x8ebfd028u;

uint32_t words[N_WORDS];
int word_index;
int rand_initialized = 0;
int random_seed = 0;

// Rebuilds all 25 words from the previous ones.
void regenerate(void)
{
  int n;
  // The first 18 words pair with words seven ahead, still old; the last seven wrap to words 0 to
  // 6, already rebuilt in this pass.
  for (n = 0; n < N_WORDS - SHIFT_M; n++)
    words[n] = words[n + SHIFT_M] ^ (words[n] >> 1) ^ ((words[n] & 1u) ? TWIST : 0u);
  for (; n < N_WORDS; n++)
    words[n] = words[n - (N_WORDS - SHIFT_M)] ^ (words[n] >> 1)
               ^ ((words[n] & 1u) ? TWIST : 0u);
}

}  // namespace

void mk_srand(unsigned int seed)
{
  uint32_t s = seed;
  for (int n = 0; n < N_WORDS; n++) {
    words[n] = s;
    // Each word gets the next step of a linear congruential sequence from seed.
    s = s * 1313u + 88897u;
  }
  // The first mk_urand then steps past the end and regenerates before any output.
  word_index = N_WORDS - 1;
  rand_initialized = 1;
}

unsigned int mk_urand(void)
{
  assert(rand_initialized);
  if (++word_index >= N_WORDS) {
    regenerate();
    word_index = 0;
  }
  uint32_t y = words[word_index];
  // Tempering changes only the returned value, never the stored word.
  y ^= (y << 7) & 0x2b5b2500u;
  y ^= (y << 15) & 0xdb8b0000u;
  return y;
}

int mk_rand(void)
{
  // Clearing the top bit keeps the int non-negative.
  return (int) (mk_urand() & 0x7fffffffu);
}

double mk_drand(void)
{
  // 2^-32 * (1 - 2^-53): the largest output maps just below 1.0.
  static const uint64_t scale_bits = 0x3DEFFFFFFFFFFFFFull;
  double scale;
  std::memcpy(&scale, &scale_bits, sizeof scale);
  return mk_urand() * scale;
}

void mk_get_rand_state(int *state)
{
  for (int n = 0; n < N_WORDS; n++)
    state[n] = (int) words[n];
  // The index goes in state[25], so mk_set_rand_state resumes at the same output.
  state[N_WORDS] = word_index;
}

void mk_set_rand_state(const int *state)
{
  for (int n = 0; n < N_WORDS; n++)
    words[n] = (uint32_t) state[n];
  word_index = state[N_WORDS];
  rand_initialized = 1;
}

void set_random_seed(int seed)
{
  random_seed = seed;
  mk_srand((unsigned int) seed);
}

int get_random_seed(void)
{
  return random_seed;
}

void reuse_random_seed(void)
{
  mk_srand((unsigned int) random_seed);
}

void update_random_seed(void)
{
  int seed = mk_rand();
  // A drawn zero becomes 1, so the stored seed is never 0.
  if (seed == 0)
    seed = 1;
  set_random_seed(seed);
}

// The engine's reproducible pseudo-random generator: a 25-word twisted
// generalised feedback shift register.  Seeding it with one value always
// yields the same sequence on every platform.
#ifndef UTILS_RANDOM_H
#define UTILS_RANDOM_H

// Seeds the generator.
void mk_srand(unsigned int seed);
// The next 32-bit output.
unsigned int mk_urand(void);
// The next output with its top bit cleared (0 .. 2^31 - 1).
int mk_rand(void);
// The next output scaled into [0, 1); never returns 1.0.
double mk_drand(void);

// Copy the 25 state words and the word index out of / into an int[26].
void mk_get_rand_state(int *state);
void mk_set_rand_state(const int *state);

// The engine's seed: set, read, reseed with the same value, or draw a new one.
void set_random_seed(int seed);
int get_random_seed(void);
void reuse_random_seed(void);
void update_random_seed(void);

#endif

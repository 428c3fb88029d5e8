/*
 * Turns a clock rate in MHz into register values and, on console builds, writes them into a
 * memory-mapped register window. cpulcd_init must run first: it opens /dev/mem and maps the window
 * into gp2x_memregs, and set_speed_clock does nothing while that pointer is null. Off the console
 * the three hardware calls are empty, while hnd_clock_registers is built in every case.
 */
#include "hnd_clock.h"

#ifdef GP2X_CONSOLE
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

ClockRegisters hnd_clock_registers(int mhz) {
  ClockRegisters r;
  // The byte is clamped to 0x7F once v exceeds 63. Example: mhz 200 gives v = 14 and display_high
  // 0x4E.
  unsigned v = static_cast<unsigned>(14 * mhz / 200);
  r.display_high = v <= 63 ? (v | 0x40) : 0x7F;
  // The product is taken in long long so that large mhz cannot overflow int. Example: mhz 200
  // gives q = 600000000 / 7372800 = 81, so pll = (73 << 8) | 4.
  unsigned q = static_cast<unsigned>(static_cast<long long>(mhz) * 3000000 / 7372800);
  r.pll = ((q - 8) << 8) | 4;
  return r;
}

#ifdef GP2X_CONSOLE

// The register window: 64 KB from physical address 0xC0000000.
volatile unsigned short* gp2x_memregs = nullptr;
volatile unsigned long* gp2x_memregl = nullptr;
volatile unsigned short* MEM_REG = nullptr;
int gp2x_dev[8];

void cpulcd_init() {
  if (gp2x_dev[2] == 0) gp2x_dev[2] = open("/dev/mem", O_RDWR);
  if (gp2x_dev[2] <= 0) return;
  void* map = mmap(nullptr, 0x10000, PROT_READ | PROT_WRITE, MAP_SHARED, gp2x_dev[2], 0xC0000000);
  if (map == MAP_FAILED) return;
  gp2x_memregs = static_cast<volatile unsigned short*>(map);
  gp2x_memregl = static_cast<volatile unsigned long*>(map);
  MEM_REG = gp2x_memregs;
}

void cpulcd_deinit() {
  if (gp2x_dev[2] > 0) close(gp2x_dev[2]);
  gp2x_dev[2] = 0;
}

void set_speed_clock(int mhz) {
  if (!gp2x_memregs) return;
  ClockRegisters r = hnd_clock_registers(mhz);
  // Only the high byte is replaced; the register's low byte is read back and kept.
  gp2x_memregs[0x924 >> 1] = static_cast<unsigned short>((r.display_high << 8) | (gp2x_memregs[0x924 >> 1] & 0xFF));
  gp2x_memregs[0x910 >> 1] = static_cast<unsigned short>(r.pll);
  // Clears bits 6 to 8, then bits 0 and 1, of the register at 0x91C; its other bits stay.
  gp2x_memregs[0x91C >> 1] = static_cast<unsigned short>(gp2x_memregs[0x91C >> 1] & ~0x1C0);
  gp2x_memregs[0x91C >> 1] = static_cast<unsigned short>(gp2x_memregs[0x91C >> 1] & ~0x3);
}

#else

void cpulcd_init() {}
void cpulcd_deinit() {}
void set_speed_clock(int) {}

#endif

// CPU clock of the console, set through its hardware register window.  Off
// the console (the default build) every call here does nothing.
#ifndef GP2X_HND_CLOCK_H
#define GP2X_HND_CLOCK_H

// Maps the register window (console builds only).
void cpulcd_init();
// Closes the device behind the window.
void cpulcd_deinit();
// Sets the CPU clock in MHz.
void set_speed_clock(int mhz);

// Register values for a clock of mhz MHz: the PLL register and the new
// display clock byte (the high byte of the display clock register).
struct ClockRegisters {
  unsigned pll;
  unsigned display_high;
};
ClockRegisters hnd_clock_registers(int mhz);

#endif

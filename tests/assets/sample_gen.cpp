// A small generator: one picture in every format and one sound.
#include <string>

#include "assetgen/assetgen.h"

int main(int argc, char** argv) {
    // Needs the output directory as its argument; exits 2 without one, 1 when a writer fails (the
    // && chain stops at the first failure, leaving later files unwritten), and 0 when all five are
    // written.
    if (argc < 2) return 2;
    const std::string dir = argv[1];
    ag::Canvas c(37, 21, ag::Color(20, 40, 60));
    c.gradient_v(0, 0, 37, 21, ag::Color(200, 30, 10), ag::Color(10, 30, 200));
    c.fill_circle(18.5f, 10.5f, 8.0f, ag::Color(255, 255, 0, 200));
    c.line(0, 0, 36, 20, ag::Color(0, 0, 0), 1.5f);
    c.noise(0, 0, 37, 21, 6, 99);
    // Both corners are set after the gradient, circle, line and noise, so they keep exact values:
    // opaque magenta top left, fully transparent green bottom right.
    c.set(0, 0, ag::Color(255, 0, 255));
    c.set(36, 20, ag::Color(0, 255, 0, 0));
    ag::Sound s(22050, 1, 0.2f);
    ag::add_tone(s, 0.0f, 0.2f, 880.0f, 440.0f, ag::Wave::Square, 0.5f, ag::Envelope());
    bool ok = ag::write_bmp(c, dir + "/pic.bmp") && ag::write_png(c, dir + "/pic.png", true) &&
              ag::write_png(c, dir + "/pic_rgb.png", false) && ag::write_jpeg(c, dir + "/pic.jpg", 90) &&
              ag::write_wav(s, dir + "/beep.wav");
    return ok ? 0 : 1;
}

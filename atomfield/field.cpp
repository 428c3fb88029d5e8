/*
 * Holds the board as a size by size grid of heap cells, each bursting when it holds as many
 * particles as it has neighbours. put checks mayPut, then explode adds the particle and
 * recursively spreads a burst one particle to each neighbour. It calls the cellChanged and
 * explosionStep hooks so a subclass can show every step. winner recounts each side's cells, and
 * moves_, raised only by put, keeps the first two moves from deciding the game.
 */
#include "field.h"

#include <cstdio>
#include <cstdlib>

namespace kelvo {

int FieldCell::addParticle(int player) {
  particles_++;
  owner_ = player;
  if (particles_ >= capacity_) {
    reset();
    return capacity_;
  }
  return 0;
}

AtomicField::AtomicField(int size) : cells_(nullptr), size_(size), moves_(0) {
  // A board needs at least two rows; any smaller size ends the process.
  if (size <= 1) std::exit(1);
  fieldCount_[0] = fieldCount_[1] = 0;
  build();
}

AtomicField::AtomicField(const AtomicField& other)
    : cells_(nullptr), size_(other.size_), moves_(other.moves_) {
  fieldCount_[0] = other.fieldCount_[0];
  fieldCount_[1] = other.fieldCount_[1];
  build();
  for (int r = 0; r < size_; r++)
    for (int c = 0; c < size_; c++) {
      const FieldCell& src = other.cell(r, c);
      // Capacities need no copying, because build gives each position the same capacity on both
      // boards of equal size.
      cells_[r][c]->assign(src.particles(), src.owner());
    }
}

void AtomicField::build() {
  const int last = size_ - 1;
  cells_ = new FieldCell**[size_];
  for (int r = 0; r < size_; r++) {
    cells_[r] = new FieldCell*[size_];
    for (int c = 0; c < size_; c++) {
      // borders counts the board edges the cell touches, so capacity equals its in-board
      // neighbours. On a 6 x 6 board, (0,0) gets 2, (0,3) gets 3 and (2,2) gets 4.
      int borders = (r == 0 || r == last) + (c == 0 || c == last);
      cells_[r][c] = new FieldCell(4 - borders);
    }
  }
}

AtomicField::~AtomicField() {
  for (int r = 0; r < size_; r++) {
    for (int c = 0; c < size_; c++) delete cells_[r][c];
    delete[] cells_[r];
  }
  delete[] cells_;
}

bool AtomicField::mayPut(int row, int col, int player) const {
  if (!inside(row, col) || player == NOBODY) return false;
  int owner = cell(row, col).owner();
  return owner == NOBODY || owner == player;
}

int AtomicField::countParticles(int player) const {
  int sum = 0;
  for (int r = 0; r < size_; r++)
    for (int c = 0; c < size_; c++)
      if (cells_[r][c]->owner() == player) sum += cells_[r][c]->particles();
  return sum;
}

void AtomicField::countFields() {
  fieldCount_[0] = fieldCount_[1] = 0;
  for (int r = 0; r < size_; r++)
    for (int c = 0; c < size_; c++) {
      int owner = cells_[r][c]->owner();
      if (owner == RED || owner == BLUE) fieldCount_[owner]++;
    }
}

int AtomicField::winner() {
  countFields();
  // moves_ counts only finished moves, so neither side can win before both have moved once;
  // fieldCount_ is still refreshed by the recount above.
  if (moves_ <= 1) return NOBODY;
  if (fieldCount_[RED] > 0 && fieldCount_[BLUE] == 0) return RED;
  if (fieldCount_[RED] == 0 && fieldCount_[BLUE] > 0) return BLUE;
  return NOBODY;
}

int AtomicField::explode(int row, int col, int player) {
  if (!inside(row, col)) return -1;
  // prior is the side's cell count from the previous recount, taken before this particle lands.
  // player must be RED or BLUE to index it.
  const int prior = fieldCount_[player];
  const int burst = cells_[row][col]->addParticle(player);
  cellChanged(row, col);
  if (winner() != NOBODY && prior > 1) return -1;
  if (burst == 0) return 0;

  // Neighbours are fed depth-first (up, right, down, left), and each chain finishes before the
  // next starts. The burst cell is already empty and owned by nobody. Off-board calls return -1 at
  // once, and since capacity equals the in-board neighbours, each burst particle lands somewhere.
  explosionStep(row, col, player, 4);
  explode(row - 1, col, player);
  explosionStep(row, col, player, 3);
  explode(row, col + 1, player);
  explosionStep(row, col, player, 2);
  explode(row + 1, col, player);
  explosionStep(row, col, player, 1);
  explode(row, col - 1, player);
  explosionStep(row, col, player, 0);
  return burst;
}

bool AtomicField::put(int row, int col, int player) {
  if (!mayPut(row, col, player)) return false;
  explode(row, col, player);
  // A move counts once mayPut allowed it, whatever the reaction did.
  moves_++;
  return true;
}

void AtomicField::cellChanged(int, int) {}

void AtomicField::explosionStep(int, int, int, int) {}

void AtomicField::dump() const {
  std::printf("   ");
  for (int c = 0; c < size_; c++) std::printf("%3d", c);
  std::printf("\n   ");
  for (int c = 0; c < size_; c++) std::printf("---");
  std::printf("\n");
  for (int r = 0; r < size_; r++) {
    std::printf("%2d|", r);
    for (int c = 0; c < size_; c++) {
      const FieldCell& f = *cells_[r][c];
      const char* side = f.owner() == RED ? " R" : f.owner() == BLUE ? " B" : "  ";
      std::printf("%s%d", side, f.particles());
    }
    std::printf("\n");
  }
  // These are the counts from the last recount, not recomputed here.
  std::printf("  RED %d - BLUE %d\n", fieldCount_[RED], fieldCount_[BLUE]);
}

}  // namespace kelvo

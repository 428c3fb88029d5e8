// Board model of the chain-reaction duel: cells with particles and owners,
// the rule of where a side may put, the chain reaction and the winner rule.
// The model draws nothing; it reports every step of a reaction through two
// virtual hooks that a view may override.
#ifndef ATOMFIELD_FIELD_H
#define ATOMFIELD_FIELD_H

namespace kelvo {

// Sides: 0 Red, 1 Blue; NOBODY owns empty cells and is the winner while the
// game is undecided.
constexpr int RED = 0;
constexpr int BLUE = 1;
constexpr int NOBODY = 9;

class FieldCell {
 public:
  explicit FieldCell(int capacity)
      : capacity_(capacity), particles_(0), owner_(NOBODY) {}

  void reset() {
    particles_ = 0;
    owner_ = NOBODY;
  }
  int particles() const { return particles_; }
  int capacity() const { return capacity_; }
  int owner() const { return owner_; }

  // Adds one particle of the player, who takes the cell.  When the cell
  // reaches its capacity it empties and the capacity is returned, else 0.
  int addParticle(int player);

  // Used by the board's copy constructor.
  void assign(int particles, int owner) {
    particles_ = particles;
    owner_ = owner;
  }

 private:
  int capacity_;
  int particles_;
  int owner_;
};

class AtomicField {
 public:
  explicit AtomicField(int size);
  // Deep copy; the copy is a plain board whose hooks do nothing.
  AtomicField(const AtomicField& other);
  AtomicField& operator=(const AtomicField&) = delete;
  virtual ~AtomicField();

  FieldCell& cell(int row, int col) { return *cells_[row][col]; }
  const FieldCell& cell(int row, int col) const { return *cells_[row][col]; }
  int size() const { return size_; }
  int moveCount() const { return moves_; }
  bool inside(int row, int col) const {
    return row >= 0 && row < size_ && col >= 0 && col < size_;
  }

  bool mayPut(int row, int col, int player) const;
  // Cell count of a side as of the last recount.
  int fieldCount(int player) const { return fieldCount_[player]; }
  int countParticles(int player) const;
  void countFields();
  // 0 or 1 when that side has won, NOBODY otherwise.  Recounts.
  int winner();

  // Adds a particle and runs the chain reaction from it.  Returns -1 for a
  // cell off the board or when the branch stopped because the game became
  // decided, 0 when the cell did not burst, its capacity when it did.
  int explode(int row, int col, int player);
  // One move; false (and no change) when the player may not put there.
  bool put(int row, int col, int player);

  // Called after every particle that lands, once the cell shows its new
  // state.
  virtual void cellChanged(int row, int col);
  // Called around every burst with direction 4 (before the particle goes
  // up), 3 (right), 2 (down), 1 (left) and 0 (after the last).
  virtual void explosionStep(int row, int col, int player, int direction);

  void dump() const;

 private:
  void build();

  FieldCell*** cells_;
  int size_;
  int moves_;
  int fieldCount_[2];
};

}  // namespace kelvo

#endif

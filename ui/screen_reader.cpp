/*
 * Recovers text from pixels by comparing each 8 x 8 cell with a list of candidate glyphs. The list
 * is built from the loaded game data, and decodeCell returns the first candidate that fits, with a
 * letter for its ink colour. The grid readers build the list once and pick either the character or
 * the colour from each decoded cell.
 */
#include "ui/screen_reader.h"

#include <vector>

#include "rom/game_data.h"
#include "ui/draw.h"

namespace {

struct Candidate {
  char character;
  const Image* glyph;
  bool fillOverFirstColumn;  // the frame fill may cover column 0
  bool fillOverFirstRow;     // ... or row 0
};

// Order decides ties: ASCII characters come first in ascending order, then frame pieces and the
// pointer. Without a full set of 256 glyphs the list stays empty, so each cell that isn't plain
// reads "#". The entries point into gd.glyphImages, which must outlive the list unchanged.
std::vector<Candidate> candidates(const GameData& gd) {
  std::vector<Candidate> list;
  if (gd.glyphImages.size() < 256) return list;
  for (int c = 32; c <= 126; ++c) {
    uint8_t code = gd.charMap[c];
    if (code != UNMAPPED_GAME_CODE)
      list.push_back({static_cast<char>(c), &gd.glyphImages[code], false, false});
  }
  struct Piece {
    uint8_t code;
    char character;
    bool firstColumn, firstRow;
  };
  const Piece pieces[] = {
      {GLYPH_FRAME_TOP_LEFT, '+', false, false},  {GLYPH_FRAME_TOP, '-', false, false},
      {GLYPH_FRAME_TOP_RIGHT, '+', false, false}, {GLYPH_FRAME_LEFT, '|', false, false},
      {GLYPH_FRAME_RIGHT, '|', true, false},      {GLYPH_FRAME_BOTTOM_LEFT, '+', false, false},
      {GLYPH_FRAME_BOTTOM, '-', false, true},     {GLYPH_FRAME_BOTTOM_RIGHT, '+', true, true},
      {GLYPH_POINTER, '>', false, false}};
  for (const Piece& p : pieces) {
    list.push_back({p.character, &gd.glyphImages[p.code], p.firstColumn, p.firstRow});
  }
  return list;
}

// Whether the cell at pixel (x0, y0) shows the glyph; ink gets the colour of
// its ink pixels (none when every ink pixel was covered, or there is none).
bool cellShows(const Image& image, int x0, int y0, const Candidate& candidate, Colour& ink,
               bool& hasInk) {
  const Image& glyph = *candidate.glyph;
  if (glyph.width != 8 || glyph.height != 8) return false;
  hasInk = false;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      Colour cell = imagePixel(image, x0 + x, y0 + y);
      bool mayBeFill =
          (candidate.fillOverFirstColumn && x == 0) || (candidate.fillOverFirstRow && y == 0);
      // A fill pixel is skipped before the ink test; otherwise it could be taken as the ink colour
      // or clash with it.
      if (mayBeFill && cell == FRAME_FILL_COLOUR) continue;
      Colour own = glyph.pixels[y * 8 + x];
      // Mask pixels mark the ink, whose colour varies with the text. The first one sets the colour
      // and the rest must equal it.
      if (own == MASK_COLOUR) {
        if (!hasInk) {
          ink = cell;
          hasInk = true;
        } else if (cell != ink) {
          return false;
        }
      } else if (cell != own) {
        return false;
      }
    }
  }
  return true;
}

char colourLetter(Colour colour) {
  struct Kind {
    ColourKind kind;
    char letter;
  };
  const Kind kinds[] = {{COLOUR_WHITE, 'w'},
                        {COLOUR_YELLOW, 'y'},
                        {COLOUR_GREEN, 'g'},
                        {COLOUR_LIGHT_RED, 'r'},
                        {COLOUR_BLACK, 'k'}};
  // The first kind with an equal colour wins.
  for (const Kind& k : kinds) {
    if (colourOfKind(k.kind) == colour) return k.letter;
  }
  return '?';
}

ScreenCell decodeCell(const Image& image, int column, int row, const std::vector<Candidate>& list) {
  int x0 = 8 * column, y0 = 8 * row;
  Colour first = imagePixel(image, x0, y0);
  bool plain = true;
  for (int y = 0; y < 8 && plain; ++y) {
    for (int x = 0; x < 8 && plain; ++x) plain = imagePixel(image, x0 + x, y0 + y) == first;
  }
  // Tested before the glyphs, so a cell of one colour is a space even if some glyph would also fit
  // it.
  if (plain) return {};
  for (const Candidate& candidate : list) {
    Colour ink = 0;
    bool hasInk = false;
    if (cellShows(image, x0, y0, candidate, ink, hasInk)) {
      return {candidate.character, hasInk ? colourLetter(ink) : '.'};
    }
  }
  return {'#', '.'};
}

template <typename Pick>
std::string readGrid(const GameData& gd, const Image& image, Pick pick) {
  std::vector<Candidate> list = candidates(gd);
  std::string text;
  // Integer division drops partial cells at the right and bottom edges.
  for (int row = 0; row < image.height / 8; ++row) {
    for (int column = 0; column < image.width / 8; ++column) {
      text += pick(decodeCell(image, column, row, list));
    }
    text += '\n';
  }
  return text;
}

}  // namespace

ScreenCell readScreenCell(const GameData& gd, const Image& image, int column, int row) {
  // Rebuilds the candidate list on each call; for many cells the grid functions do less work.
  return decodeCell(image, column, row, candidates(gd));
}

std::string readScreenText(const GameData& gd, const Image& image) {
  return readGrid(gd, image, [](const ScreenCell& cell) { return cell.character; });
}

std::string readScreenColours(const GameData& gd, const Image& image) {
  return readGrid(gd, image, [](const ScreenCell& cell) { return cell.colour; });
}

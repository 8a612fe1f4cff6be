// The launch explorer through the real executable: its figures are those of single headless runs
// with the same choices, its plot draws each vehicle's line inside the plot area, and bad
// arguments are refused with a clear message before anything is played.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunTumble.h"
#include "app/ScorePlot.h"
#include "engine/render/Image.h"

namespace tumble::test {
namespace {

// Splits at every comma with no regard to quotes, so a name holding a comma would give a row too
// many cells. An empty last cell is dropped, and a file that cannot be opened gives no rows; the
// size checks in the tests catch both.
std::vector<std::vector<std::string>> csvRows(const std::filesystem::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// Counts the pixels of exactly this 0xRRGGBB colour, both edges of the area included. A pixel
// blended with its background at a line's edge does not match, so the count is a lower bound of
// what the line covers. The area must lie inside the image.
int pixelsOfColour(const Image& image, uint32_t rgb, const PlotArea& area) {
  int n = 0;
  for (int y = area.top; y <= area.bottom; ++y)
    for (int x = area.left; x <= area.right; ++x) {
      // The bytes come in the order red, green, blue: 0x102030 matches 0x10, 0x20, 0x30. Alpha is
      // not compared.
      const uint8_t* p = image.pixel(x, y);
      if (p[0] == ((rgb >> 16) & 0xff) && p[1] == ((rgb >> 8) & 0xff) && p[2] == (rgb & 0xff)) ++n;
    }
  return n;
}

TEST(Explore, TheCsvHoldsWhatSingleHeadlessRunsScoreAndThePlotDrawsEveryLineInItsArea) {
  TempDir out("explore");
  std::filesystem::path csv = out.path / "grid.csv", plot = out.path / "grid.png";
  // The range 0.6:1:0.4 includes both ends and gives the powers 0.6 and 1. With two vehicles and
  // one seed that is 4 runs, hence 4 rows under the header.
  Result r = runTumble("explore --level 1 --vehicle -1,3 --powers 0.6:1:0.4 --seeds 1 --seed 2 --jobs 2 --csv " +
                       shellQuoted(csv) + " --plot " + shellQuoted(plot) + " --data-dir " + out.arg());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("4 runs (2 vehicles x 2 powers x 1 seeds)"), std::string::npos) << r.out;

  auto rows = csvRows(csv);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"vehicle", "name", "power", "seeds", "median", "min", "max"}));
  // Counts the rows of each vehicle and power, so a missing or repeated pair fails whatever order
  // the rows come in.
  std::map<std::string, int> seen;
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    ASSERT_EQ(row.size(), 7u);
    SCOPED_TRACE("vehicle " + row[0] + " at power " + row[2]);
    ++seen[row[0] + "@" + row[2]];
    // A new data folder for each run keeps the progress saved by one from reaching the next.
    TempDir fresh("explore-single");
    Result single = runTumble("play --headless --json --level 1 --vehicle " + row[0] + " --power " + row[2] +
                              " --seed 2 --data-dir " + fresh.arg());
    ASSERT_EQ(single.exitCode, 0);
    // Compared as text, so a median of one seed has to be written as a whole number, with no
    // decimals.
    std::string total = std::to_string(nlohmann::json::parse(single.out)["score"]["total"].get<int64_t>());
    EXPECT_EQ(row[4], total) << "the median of one seed is that run's score";
    EXPECT_EQ(row[5], total);
    EXPECT_EQ(row[6], total);
  }
  EXPECT_EQ(seen, (std::map<std::string, int>{{"-1@0.6", 1}, {"-1@1", 1}, {"3@0.6", 1}, {"3@1", 1}}));

  std::optional<Image> image = Image::load(plot);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 800);
  // Laid out for the size of the loaded image, so that only pixels inside the plot area are
  // counted, not a legend or title outside it.
  PlotArea area = plotArea(image->width, image->height);
  EXPECT_GT(pixelsOfColour(*image, kSeriesColors[0], area), 200) << "the first vehicle's line";
  EXPECT_GT(pixelsOfColour(*image, kSeriesColors[1], area), 200) << "the second vehicle's line";
  // Colours are given out in the order of the vehicles, so with two vehicles the third stays
  // unused. It also shows that nothing else in the area is drawn in a series colour.
  EXPECT_EQ(pixelsOfColour(*image, kSeriesColors[2], area), 0) << "no third line";
}

TEST(Explore, SeveralSeedsGiveTheMedianAndTheRangeOfTheirSingleRuns) {
  TempDir out("explore-seeds");
  std::filesystem::path csv = out.path / "seeds.csv";
  // Equal ends make a single power, and --seeds is a count starting at --seed: 3 seeds from 5 are
  // 5, 6 and 7.
  Result r = runTumble("explore --level 0 --vehicle 0 --powers 1:1:1 --seeds 3 --seed 5 --jobs 3 --csv " +
                       shellQuoted(csv) + " --data-dir " + out.arg());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto rows = csvRows(csv);
  ASSERT_EQ(rows.size(), 2u);
  std::vector<int64_t> totals;
  for (int seed : {5, 6, 7}) {
    TempDir fresh("explore-seed");
    Result single = runTumble("play --headless --json --level 0 --vehicle 0 --power 1 --seed " + std::to_string(seed) +
                              " --data-dir " + fresh.arg());
    totals.push_back(nlohmann::json::parse(single.out)["score"]["total"].get<int64_t>());
  }
  std::sort(totals.begin(), totals.end());
  // With three sorted totals the middle one is the median, the first the minimum and the last the
  // maximum.
  EXPECT_EQ(rows[1][4], std::to_string(totals[1]));
  EXPECT_EQ(rows[1][5], std::to_string(totals[0]));
  EXPECT_EQ(rows[1][6], std::to_string(totals[2]));
}

// One worker plays every run of the grid, one after another in one process; each run is on fresh
// saved progress with its own seed, so the file is what a process of its own for every run gives.
TEST(Explore, ManyRunsInOneProcessWriteTheCsvThatAProcessPerRunGives) {
  TempDir out("explore-one-process");
  std::filesystem::path csv = out.path / "grid.csv";
  Result r = runTumble("explore --level 1 --vehicle 5,-1,0 --powers 0.5:1:0.5 --seeds 2 --seed 3 --jobs 1 --csv " +
                       shellQuoted(csv) + " --data-dir " + out.arg());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto rows = csvRows(csv);
  // Three vehicles at the powers 0.5 and 1 make 6 rows, plus the header.
  ASSERT_EQ(rows.size(), 7u);
  // Vehicle, name and power are copied from the file's own rows, so only the seed count and the
  // scores are checked independently here. Comparing the whole text also fixes the header, the
  // number format and the line ends.
  std::string expected = "vehicle,name,power,seeds,median,min,max\n";
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    std::vector<int64_t> totals;
    for (int seed : {3, 4}) {
      TempDir fresh("explore-own-process");
      Result single = runTumble("play --headless --json --level 1 --vehicle " + row[0] + " --power " + row[2] +
                                " --seed " + std::to_string(seed) + " --data-dir " + fresh.arg());
      ASSERT_EQ(single.exitCode, 0);
      totals.push_back(nlohmann::json::parse(single.out)["score"]["total"].get<int64_t>());
    }
    std::sort(totals.begin(), totals.end());
    // The median of two seeds is their mean, and dividing by 2.0 keeps the half: 101 and 104 give
    // 102.5.
    expected += row[0] + "," + row[1] + "," + row[2] + ",2," + fmt::format("{}", (totals[0] + totals[1]) / 2.0) + "," +
                std::to_string(totals[0]) + "," + std::to_string(totals[1]) + "\n";
  }
  EXPECT_EQ(readFile(csv), expected);
}

TEST(Explore, BadArgumentsAreRefusedWithAClearMessageAndNothingIsWritten) {
  TempDir out("explore-bad");
  // Added to most cases so that a missing output is not what gets them refused; the cases without
  // it test the output options themselves.
  const std::string csv = " --csv " + shellQuoted(out.path / "x.csv");
  // Each case pairs arguments with a part of the expected message. Steps of 0.0001 from 0 to 1
  // give 10001 powers, as both ends count. Steps of 0.01 give 101 powers, which with 1000 seeds
  // and the 12 vehicles taken when none is named make 1212000 runs: powers and seeds each keep to
  // their own limit, and only the product is too large.
  const std::pair<std::string, std::string> cases[] = {
      {"--powers 1:0:0.1" + csv, "--powers expects FROM:TO:STEP"},
      {"--powers 0:1:0" + csv, "--powers expects FROM:TO:STEP"},
      {"--powers 0:1.5:0.1" + csv, "--powers expects FROM:TO:STEP"},
      {"--powers 0:1" + csv, "--powers expects FROM:TO:STEP"},
      {"--powers 0:1:0.1:2" + csv, "--powers expects FROM:TO:STEP"},
      {"--powers a:b:c" + csv, "--powers expects FROM:TO:STEP"},
      {"--powers 0:1:0.0001" + csv, "gives 10001 powers; at most 1000"},
      {"--seeds 0" + csv, "--seeds must be from 1 to 1000"},
      {"--vehicle 99" + csv, "no vehicle of id 99"},
      {"--doll 42" + csv, "no doll of id 42"},
      {"--level 77" + csv, "no level of id 77"},
      {"--level-file " + shellQuoted(out.path / "absent.json") + csv, "absent.json: /: the file is missing"},
      {"--powers 0:1:0.01 --seeds 1000" + csv, "the grid holds 1212000 runs; at most 100000"},
      {"", "give --plot FILE.png, --csv FILE or both"},
      {"--size 300x200" + csv, "the plot needs at least 640x400 pixels"},
      {"--plot " + shellQuoted(out.path / "no" / "such" / "p.png"), "its folder does not exist"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    Result r = runTumble("explore " + args + " --data-dir " + out.arg(), true);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Exploring"), std::string::npos) << "nothing is played";
  }
  // One check after the loop is enough, since every case with --csv names this same file.
  EXPECT_FALSE(std::filesystem::exists(out.path / "x.csv"));
}

}  // namespace
}  // namespace tumble::test

/*
 * Checks how a Status hands out its results by level: grouped in a map, through one accessor per
 * level, and in which order the levels rank. Results are built by hand and compared by name, so no
 * evaluation pass runs.
 */
#include "check/status.h"

#include <gtest/gtest.h>

namespace vornalt {
namespace {

Result named(FixedText name, icingaStatus level) {
  return Result{.Name = name, .Level = level};
}

std::vector<std::string> names(const ResultRefs& results) {
  std::vector<std::string> out;
  for (const Result& r : results) out.emplace_back(r.Name);
  return out;
}

using Names = std::vector<std::string>;

TEST(Status, GroupsByLevelInEvaluationOrder) {
  Status s;
  // The levels are interleaved, so c1, c2, c3 come out in sequence only if grouping keeps the
  // input order.
  s.Results = {named("c1", IcingaStatusCrit),    named("o1", IcingaStatusOK),
               named("u1", IcingaStatusUnknown), named("c2", IcingaStatusCrit),
               named("o2", IcingaStatusOK),      named("c3", IcingaStatusCrit)};

  const auto byLevel = s.ResultMap();
  // No warning went in, so its key must be missing, not mapped to an empty list.
  EXPECT_FALSE(byLevel.contains(IcingaStatusWarn));
  ASSERT_EQ(byLevel.size(), 3u);
  EXPECT_EQ(names(byLevel.at(IcingaStatusCrit)), (Names{"c1", "c2", "c3"}));
  EXPECT_EQ(names(byLevel.at(IcingaStatusOK)), (Names{"o1", "o2"}));
  EXPECT_EQ(names(byLevel.at(IcingaStatusUnknown)), (Names{"u1"}));

  EXPECT_EQ(names(s.Criticals()), (Names{"c1", "c2", "c3"}));
  EXPECT_TRUE(s.Warnings().empty());
  EXPECT_EQ(names(s.Oks()), (Names{"o1", "o2"}));
  EXPECT_EQ(names(s.Unknowns()), (Names{"u1"}));
}

TEST(Status, WithoutResults) {
  Status s;  // before the evaluation pass
  EXPECT_EQ(s.State, IcingaStatusUnknown);
  // Results is absent here, not merely empty, and must not be dereferenced.
  EXPECT_TRUE(s.ResultMap().empty());
  EXPECT_TRUE(s.Criticals().empty());
  EXPECT_TRUE(s.Unknowns().empty());
}

TEST(Status, ResultOrderIsWorstFirstUnknownLast) {
  // As a constexpr variable, the order must be computable at compile time.
  constexpr auto order = Status::ResultOrder();
  EXPECT_EQ(std::vector(order.begin(), order.end()),
            (std::vector<icingaStatus>{IcingaStatusCrit, IcingaStatusWarn, IcingaStatusOK,
                                       IcingaStatusUnknown}));
}

}  // namespace
}  // namespace vornalt

// The payload of the projection-like operators: a list of indices.
#ifndef TOVRA__EXPR__PROJECT_OP_H
#define TOVRA__EXPR__PROJECT_OP_H

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace tovra::internal {

class ProjectOp
{
 public:
  explicit ProjectOp(std::vector<uint32_t> indices)
      : d_indices(std::move(indices))
  {
  }
  const std::vector<uint32_t>& getIndices() const { return d_indices; }
  bool operator==(const ProjectOp& other) const
  {
    return d_indices == other.d_indices;
  }
  bool operator!=(const ProjectOp& other) const { return !(*this == other); }

 private:
  std::vector<uint32_t> d_indices;
};

std::ostream& operator<<(std::ostream& out, const ProjectOp& op);

struct ProjectOpHashFunction
{
  uint64_t operator()(const ProjectOp& op) const;
};

}  // namespace tovra::internal

#endif

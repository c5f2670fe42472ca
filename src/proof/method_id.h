// The rewrite, substitution and substitution application methods that
// rewriting and substitution steps name among their arguments. The
// enumeration and its names are generated from method_id.toml.
//
// A step carries its methods in the fixed order substitution method,
// substitution application method, rewrite method, from a position that
// its rule fixes; trailing methods that have their default value are left
// out, and readers restore them.
#ifndef TOVRA__PROOF__METHOD_ID_H
#define TOVRA__PROOF__METHOD_ID_H

#include <cstddef>
#include <iosfwd>
#include <vector>

#include "expr/node.h"
#include "proof/method_id_enum.h"

namespace tovra::internal {

class NodeManager;

/** Writes the method's name ("MethodId::Unknown" past the last one). */
std::ostream& operator<<(std::ostream& out, MethodId id);

/** The integer constant that carries the method in a proof step. */
Node mkMethodId(NodeManager* nm, MethodId id);

/**
 * Reads a method back from a non-negative integer constant that fits 32
 * bits; otherwise returns false and leaves id unchanged. The number is not
 * checked against the last method.
 */
bool getMethodId(TNode n, MethodId& id);

/**
 * Reads the methods at args[index], args[index + 1] and args[index + 2]
 * into ids, ida and idr, which first get their defaults SB_DEFAULT,
 * SBA_SEQUENTIAL and RW_REWRITE. Reading stops with true at the end of
 * args. Returns false at the first argument that is no method; the methods
 * read before it keep their new values.
 */
bool getMethodIds(const std::vector<Node>& args,
                  MethodId& ids,
                  MethodId& ida,
                  MethodId& idr,
                  size_t index);

/**
 * Appends the encodings of ids, ida and idr to args, leaving out the
 * trailing ones that have their default value.
 */
void addMethodIds(NodeManager* nm,
                  std::vector<Node>& args,
                  MethodId ids,
                  MethodId ida,
                  MethodId idr);

}  // namespace tovra::internal

#endif

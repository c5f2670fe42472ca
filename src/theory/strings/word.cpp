#include "theory/strings/word.h"

#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "util/fatal_stream.h"
#include "util/string.h"

namespace tovra::internal::theory::strings {

Node Word::mkEmptyWord(const TypeNode& tn)
{
  NodeManager* nm = tn.getNodeManager();
  if (tn.isString())
  {
    return nm->mkConst(String(""));
  }
  if (tn.isSequence())
  {
    return nm->mkConst(Sequence(tn.getSequenceElementType(), {}));
  }
  Unimplemented() << "the empty word of " << tn;
}

}  // namespace tovra::internal::theory::strings

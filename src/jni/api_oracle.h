// The adapter between the solver's engine and a Java oracle object.
#ifndef TOVRA__JNI__API_ORACLE_H
#define TOVRA__JNI__API_ORACLE_H

#include <jni.h>

#include <vector>

#include "tovra/tovra_term.h"

namespace tovra::jni {

/**
 * The oracle's value at args: calls its Java method "apply" with a Term[]
 * of new copies of args, and returns a copy of the term it answers.
 */
Term applyOracle(JavaVM* vm, jobject oracle, const std::vector<Term>& args);

}  // namespace tovra::jni

#endif

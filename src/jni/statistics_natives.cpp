// The natives of the Java classes Statistics and Stat: a snapshot of
// statistics, its iterators, and single statistics.
#include <memory>
#include <string>

#include "jni/common_natives.h"
#include "jni/conversions.h"
#include "pexal_Stat.h"
#include "pexal_Statistics.h"
#include "tovra/tovra_statistics.h"

using namespace tovra;
using namespace tovra::jni;

namespace {

/** The iterator of the handle, refused at the end of the statistics. */
const Statistics::iterator& notAtEnd(const Statistics& stats, jlong iterator)
{
  const Statistics::iterator& it = deref<Statistics::iterator>(iterator);
  if (it == stats.end())
  {
    throw TOVRAApiException("Reached the end of Statistics::iterator");
  }
  return it;
}

}  // namespace

JNIEXPORT void JNICALL Java_pexal_Statistics_deletePointer(JNIEnv*,
                                                           jobject,
                                                           jlong pointer)
{
  deletePointer<Statistics>(pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Statistics_toString(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer)
{
  return streamToStringNative<Statistics>(env, pointer);
}

JNIEXPORT jlong JNICALL Java_pexal_Statistics_get(JNIEnv* env,
                                                  jobject,
                                                  jlong pointer,
                                                  jstring name)
{
  return run(env, [&] {
    return newHandle(deref<Statistics>(pointer).get(toStdString(env, name)));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Statistics_getIterator(JNIEnv* env,
                                                          jobject,
                                                          jlong pointer)
{
  return run(env, [&] {
    return newHandle(deref<Statistics>(pointer).begin(true, true));
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Statistics_getIteratorOpts(
    JNIEnv* env, jobject, jlong pointer, jboolean internal, jboolean defaulted)
{
  return run(env, [&] {
    return newHandle(deref<Statistics>(pointer).begin(internal, defaulted));
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Statistics_hasNext(JNIEnv* env,
                                                         jobject,
                                                         jlong pointer,
                                                         jlong iterator)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<Statistics::iterator>(iterator) !=
                                 deref<Statistics>(pointer).end());
  });
}

JNIEXPORT jobject JNICALL Java_pexal_Statistics_getNext(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jlong iterator)
{
  return run(env, [&] {
    const Statistics::iterator& it =
        notAtEnd(deref<Statistics>(pointer), iterator);
    jstring name = newJavaString(env, it->first);
    auto stat = std::make_unique<Stat>(it->second);
    jobject handle = newLong(env, toHandle(stat.get()));
    jobject pair = newObject(env,
                             "pexal/Pair",
                             "(Ljava/lang/Object;Ljava/lang/Object;)V",
                             name,
                             handle);
    stat.release();
    return pair;
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Statistics_increment(JNIEnv* env,
                                                        jobject,
                                                        jlong pointer,
                                                        jlong iterator)
{
  return run(env, [&] {
    // The given iterator is consumed whatever happens.
    std::unique_ptr<Statistics::iterator> old(
        &deref<Statistics::iterator>(iterator));
    Statistics::iterator next = notAtEnd(deref<Statistics>(pointer), iterator);
    return newHandle(++next);
  });
}

JNIEXPORT void JNICALL
Java_pexal_Statistics_deleteIteratorPointer(JNIEnv*, jobject, jlong iterator)
{
  deletePointer<Statistics::iterator>(iterator);
}

JNIEXPORT void JNICALL Java_pexal_Stat_deletePointer(JNIEnv*,
                                                     jobject,
                                                     jlong pointer)
{
  deletePointer<Stat>(pointer);
}

JNIEXPORT jstring JNICALL Java_pexal_Stat_toString(JNIEnv* env,
                                                   jobject,
                                                   jlong pointer)
{
  return toStringNative<Stat>(env, pointer);
}

JNIEXPORT jboolean JNICALL Java_pexal_Stat_isInternal(JNIEnv* env,
                                                      jobject,
                                                      jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<Stat>(pointer).isInternal());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Stat_isDefault(JNIEnv* env,
                                                     jobject,
                                                     jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<Stat>(pointer).isDefault());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Stat_isInt(JNIEnv* env,
                                                 jobject,
                                                 jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<Stat>(pointer).isInt());
  });
}

JNIEXPORT jlong JNICALL Java_pexal_Stat_getInt(JNIEnv* env,
                                               jobject,
                                               jlong pointer)
{
  return run(env, [&] {
    return static_cast<jlong>(deref<Stat>(pointer).getInt());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Stat_isDouble(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<Stat>(pointer).isDouble());
  });
}

JNIEXPORT jdouble JNICALL Java_pexal_Stat_getDouble(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return deref<Stat>(pointer).getDouble();
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Stat_isString(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<Stat>(pointer).isString());
  });
}

JNIEXPORT jstring JNICALL Java_pexal_Stat_getString(JNIEnv* env,
                                                    jobject,
                                                    jlong pointer)
{
  return run(env, [&] {
    return newJavaString(env, deref<Stat>(pointer).getString());
  });
}

JNIEXPORT jboolean JNICALL Java_pexal_Stat_isHistogram(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    return static_cast<jboolean>(deref<Stat>(pointer).isHistogram());
  });
}

JNIEXPORT jobject JNICALL Java_pexal_Stat_getHistogram(JNIEnv* env,
                                                       jobject,
                                                       jlong pointer)
{
  return run(env, [&] {
    const Stat::HistogramData& histogram = deref<Stat>(pointer).getHistogram();
    jobject map = newHashMap(env);
    for (const auto& [name, count] : histogram)
    {
      putInHashMap(env,
                   map,
                   newJavaString(env, name),
                   newLong(env, static_cast<jlong>(count)));
    }
    return map;
  });
}

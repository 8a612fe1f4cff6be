/*
 * Claims the persistent singleton slot of its type on waking, releases it on destruction, and lets
 * others look up the holder.
 */
#include "game/ui/DontDestroyOnLoadThis.h"

#include "engine/core/Singleton.h"

namespace tumble {

DontDestroyOnLoadThis* DontDestroyOnLoadThis::survivor() { return Singleton<DontDestroyOnLoadThis>::get(); }

void DontDestroyOnLoadThis::awake() { Singleton<DontDestroyOnLoadThis>::claim(this, SingletonLife::Persistent); }

void DontDestroyOnLoadThis::onDestroy() { Singleton<DontDestroyOnLoadThis>::release(this); }

}  // namespace tumble

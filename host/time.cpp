/*
 * Passes each call on to the current Engine, looked up anew every time, so no value is kept from
 * an earlier engine. Without an engine the readings are 0, except the time scale.
 */
#include "host/time.h"

#include "host/engine.h"

namespace host {

float Time::deltaTime() {
  return Engine::Instance() ? Engine::Instance()->deltaTime() : 0;
}
float Time::unscaledDeltaTime() {
  return Engine::Instance() ? Engine::Instance()->unscaledDeltaTime() : 0;
}
float Time::time() {
  return Engine::Instance() ? Engine::Instance()->time() : 0;
}
float Time::unscaledTime() {
  return Engine::Instance() ? Engine::Instance()->unscaledTime() : 0;
}
double Time::realtimeSinceStartup() {
  return Engine::Instance() ? Engine::Instance()->realtimeSinceStartup() : 0;
}
std::int64_t Time::frameCount() {
  return Engine::Instance() ? Engine::Instance()->frameCount() : 0;
}
float Time::timeScale() {
  // 1 is normal speed; 0 would read as stopped time.
  return Engine::Instance() ? Engine::Instance()->timeScale() : 1;
}
void Time::SetTimeScale(float scale) {
  // Without an engine the value is dropped, not kept for a later one.
  if (Engine::Instance()) Engine::Instance()->SetTimeScale(scale);
}

}  // namespace host

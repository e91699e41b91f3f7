-- A small scene core written the way a LÖVE game would: objects as tables
-- with a local transform (position, rotation, scale) under a parent,
-- components as tables with methods, timers, tweens and coroutines in lists
-- stepped once a frame, destroys queued until the frame ends.
local core = {}

local Object = {}
Object.__index = Object

function core.newObject(name, parent)
  local o = setmetatable({
    name = name, active = true, destroyed = false,
    x = 0, y = 0, z = 0, rot = 0, sx = 1, sy = 1, sz = 1,
    w = 100, h = 100,
    parent = parent, children = {}, components = {},
  }, Object)
  if parent then parent.children[#parent.children + 1] = o end
  return o
end

-- The world matrix through the parent chain (x' = a x + b y + tx, ...).
function Object:worldMatrix()
  local cs, sn = 1, 0
  if self.rot ~= 0 then
    local r = math.rad(self.rot)
    cs, sn = math.cos(r), math.sin(r)
  end
  local a, b, c, d = cs * self.sx, -sn * self.sy, sn * self.sx, cs * self.sy
  local tx, ty = self.x, self.y
  local p = self.parent
  if p then
    local pa, pb, pc, pd, ptx, pty = p:worldMatrix()
    return pa * a + pb * c, pa * b + pb * d, pc * a + pd * c, pc * b + pd * d,
      pa * tx + pb * ty + ptx, pc * tx + pd * ty + pty
  end
  return a, b, c, d, tx, ty
end

function Object:position()
  local p = self.parent
  if not p then return self.x, self.y, self.z end
  local a, b, c, d, tx, ty = p:worldMatrix()
  return a * self.x + b * self.y + tx, c * self.x + d * self.y + ty, self.z
end

function Object:addComponent(component)
  component.object = self
  self.components[#self.components + 1] = component
  core.live[#core.live + 1] = component
  if component.wake then component:wake() end
  return component
end

-- Scheduler state of the running "engine".
function core.reset()
  core.live, core.timers, core.tweens, core.routines, core.destroys = {}, {}, {}, {}, {}
  core.roots = {}
end

function core.invokeRepeating(component, method, delay, rate)
  core.timers[#core.timers + 1] = { owner = component, method = method, remaining = delay, rate = rate }
end

local function inOutQuad(t)
  if t < 0.5 then return 2 * t * t end
  local u = -2 * t + 2
  return 1 - u * u / 2
end

-- An endless yoyo tween of an object's local position.
function core.moveLocal(object, tx, ty, tz, duration)
  core.tweens[#core.tweens + 1] = {
    target = object, duration = duration, elapsed = 0, started = false,
    tx = tx, ty = ty, tz = tz, loops = -1, yoyo = true, ease = inOutQuad,
  }
end

function core.startRoutine(component, fn)
  local co = coroutine.create(fn)
  local ok, wait = coroutine.resume(co, component)
  if ok and coroutine.status(co) ~= "dead" then
    core.routines[#core.routines + 1] = { owner = component, co = co, remaining = wait or 0 }
  end
end

core.wait = coroutine.yield

function core.destroy(object)
  core.destroys[#core.destroys + 1] = object
end

local function runDestroyCallbacks(o)
  if o.destroyed then return end
  o.destroyed = true
  o.active = false
  for _, c in ipairs(o.components) do
    c.dead = true
    if c.destroy then c:destroy() end
  end
  for _, ch in ipairs(o.children) do runDestroyCallbacks(ch) end
end

local function detach(o)
  local list = o.parent and o.parent.children or core.roots
  for i = 1, #list do
    if list[i] == o then
      table.remove(list, i)
      break
    end
  end
  o.parent = nil
end

local function compact(list, dead)
  local j = 0
  for i = 1, #list do
    local item = list[i]
    if not dead(item) then
      j = j + 1
      list[j] = item
    end
  end
  for i = #list, j + 1, -1 do list[i] = nil end
end

local eps = 1e-4

function core.step(dt)
  -- Components.
  local live = core.live
  for i = 1, #live do
    local c = live[i]
    if not c.dead and c.update then c:update(dt) end
  end
  -- Coroutines.
  local routines = core.routines
  local anyEnded = false
  for i = 1, #routines do
    local r = routines[i]
    if r.owner.dead then
      r.ended = true
      anyEnded = true
    else
      r.remaining = r.remaining - dt
      if r.remaining <= eps then
        local ok, wait = coroutine.resume(r.co)
        if not ok or coroutine.status(r.co) == "dead" then
          r.ended = true
          anyEnded = true
        else
          r.remaining = wait or 0
        end
      end
    end
  end
  if anyEnded then compact(routines, function(r) return r.ended end) end
  -- Delayed calls, by method name.
  local timers = core.timers
  for i = 1, #timers do
    local t = timers[i]
    if not t.owner.dead then
      t.remaining = t.remaining - dt
      if t.remaining <= eps then
        t.remaining = t.remaining + t.rate
        t.owner[t.method](t.owner)
      end
    end
  end
  -- Tweens.
  local tweens = core.tweens
  local anyDead = false
  for i = 1, #tweens do
    local tw = tweens[i]
    local o = tw.target
    if o.destroyed then
      tw.dead = true
      anyDead = true
    else
      if not tw.started then
        tw.started = true
        tw.fx, tw.fy, tw.fz = o.x, o.y, o.z
      end
      tw.elapsed = tw.elapsed + dt
      local loop = math.floor((tw.elapsed + eps) / tw.duration)
      local f = (tw.elapsed - loop * tw.duration) / tw.duration
      if f < 0 then f = 0 elseif f > 1 then f = 1 end
      if tw.yoyo and loop % 2 == 1 then f = 1 - f end
      local e = tw.ease(f)
      o.x = tw.fx + (tw.tx - tw.fx) * e
      o.y = tw.fy + (tw.ty - tw.fy) * e
      o.z = tw.fz + (tw.tz - tw.fz) * e
    end
  end
  if anyDead then compact(tweens, function(tw) return tw.dead end) end
  -- Destroys, at the end of the frame.
  local destroys = core.destroys
  if #destroys > 0 then
    core.destroys = {}
    for i = 1, #destroys do
      local o = destroys[i]
      runDestroyCallbacks(o)
      detach(o)
    end
    compact(core.live, function(c) return c.dead end)
  end
end

return core

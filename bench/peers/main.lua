-- The engine-core peer workloads, timed the way bench/peer_workloads_bench.cpp
-- times ours: `love bench/peers a|a-coroutines|b-instantiate|b-destroy [reps]`
-- prints one line per repetition: "<workload> <milliseconds>".
local core = require("core")

local Mover = {}
Mover.__index = Mover
function Mover.new() return setmetatable({ sink = 0, ticks = 0 }, Mover) end
function Mover:update(dt)
  local o = self.object
  o.x = o.x + 0.01
  local wx = o:position()
  self.sink = self.sink + wx
end
function Mover:Tick() self.ticks = self.ticks + 1 end
local function waitLoop()
  while true do core.wait(0.5) end
end

local function workloadA(coroutines)
  core.reset()
  local movers = {}
  for i = 0, 1999 do
    local parent = nil
    if i % 10 ~= 0 then parent = movers[i - i % 10 + 1].object end
    local o = core.newObject("o", parent)
    if not parent then core.roots[#core.roots + 1] = o end
    movers[i + 1] = o:addComponent(Mover.new())
  end
  for i = 0, 199 do core.invokeRepeating(movers[i * 10 + 1], "Tick", 0.5, 0.5) end
  for i = 0, 999 do core.moveLocal(movers[i * 2 + 1].object, 10, 5, 0, 1) end
  if coroutines then
    for i = 0, 199 do core.startRoutine(movers[i * 10 + 6], waitLoop) end
  end
  local t0 = love.timer.getTime()
  for _ = 1, 600 do core.step(1 / 60) end
  local ms = (love.timer.getTime() - t0) * 1000
  assert(movers[1].sink ~= 0)
  return ms
end

local function template()
  local root = { name = "Root", w = 100, h = 100, children = {} }
  for i = 0, 8 do
    local row = { name = "Row" .. i, w = 100, h = 10, children = {} }
    for k = 0, 9 do row.children[k + 1] = { name = "Cell" .. k, w = 10, h = 10, children = {} } end
    root.children[i + 1] = row
  end
  return root
end

-- A template copied into live objects under parent.
local function instantiate(node, parent)
  local o = core.newObject(node.name, parent)
  o.w, o.h = node.w, node.h
  for _, ch in ipairs(node.children) do instantiate(ch, o) end
  return o
end

local function workloadB(proto, layer, copies, timeInstantiate)
  local t0 = love.timer.getTime()
  for i = 1, 1000 do copies[i] = instantiate(proto, layer) end
  local t1 = love.timer.getTime()
  for i = 1, 1000 do core.destroy(copies[i]) end
  core.step(1 / 60)
  local t2 = love.timer.getTime()
  return timeInstantiate and (t1 - t0) * 1000 or (t2 - t1) * 1000
end

function love.load(args)
  local which = args[1] or "a"
  local reps = tonumber(args[2] or "5")
  if which == "a" or which == "a-coroutines" then
    for _ = 1, reps do
      print(which .. " " .. string.format("%.3f", workloadA(which == "a-coroutines")))
    end
  elseif which == "b-instantiate" or which == "b-destroy" then
    core.reset()
    local proto = template()
    local layer = core.newObject("Layer")
    core.roots[#core.roots + 1] = layer
    local copies = {}
    for _ = 1, reps do
      print(which .. " " .. string.format("%.3f", workloadB(proto, layer, copies, which == "b-instantiate")))
    end
  else
    print("unknown workload " .. which)
  end
  io.stdout:flush()
  love.event.quit()
end

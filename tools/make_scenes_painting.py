#!/usr/bin/env python3
"""Writes the scenes of the painting and drawing games (content/scenes/WallPainting.json,
Decorating.json, Wires.json, RevealMask.json, LineDrawing.json) and the paint materials
(content/materials/*.json). The scene files are the content; this script is how they were laid
out, kept so that a change of layout stays consistent across the five. Re-running gives
byte-identical files.

Canvas units: the 1920 x 1080 reference canvas, origin at its centre, y up."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
SPR = "sprites/painting/"
SND = "sounds/painting/"

PAINTS = [("red", "#FF5A5A"), ("orange", "#FFA133"), ("yellow", "#FFD93D"), ("green", "#5CCB5F"),
          ("blue", "#4D96FF"), ("purple", "#B07CFF")]


# --- building blocks -------------------------------------------------------------------------

def piece_feedback():
    """A draggable piece or a tray item grows a little while held."""
    return {"type": "PressFeedback", "scale": 1.1}


def button_feedback():
    return {"type": "PressFeedback", "scale": 0.92, "darken": 0.2}


def ent(name, comps=(), children=(), active=True, tag=None, pos=None, scale=None, rot=None):
    comps = list(comps)
    # Every button shows a press at once, unless its entity already has a feedback of its own.
    types = [c["type"] for c in comps]
    if "Button" in types and "PressFeedback" not in types:
        comps.append(button_feedback())
    e = {"name": name}
    if tag:
        e["tag"] = tag
    if not active:
        e["active"] = False
    if pos is not None:
        e["position"] = list(pos)
    if rot is not None:
        e["rotation"] = list(rot)
    if scale is not None:
        e["scale"] = list(scale)
    if comps:
        e["components"] = list(comps)
    if children:
        e["children"] = list(children)
    return e


def rect(pos=(0, 0), size=(100, 100), **kw):
    c = {"type": "UiRect", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    c.update(kw)
    return c


def stretch():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
            "anchoredPosition": [0, 0]}


def image(sprite, raycast=True, **kw):
    c = {"type": "Image", "sprite": sprite}
    if not raycast:
        c["raycastTarget"] = False
    c.update(kw)
    return c


def bind(target, call, argument=None):
    b = {"target": target, "call": call}
    if argument is not None:
        b["argument"] = argument
    return b


def button(*bindings):
    return {"type": "Button", "onClick": list(bindings)}


def sound(name, clip):
    return ent(name, [{"type": "AudioSource", "clip": clip, "playOnAwake": False}])


def burst(name, pos, color="#FFE066", size=26, speed=320, rate=90, duration=0.5):
    return ent(name, [rect(pos, (10, 10)),
                      {"type": "ParticleSystem", "duration": duration, "looping": False,
                       "playOnAwake": False, "startLifetime": 0.7, "startSpeed": speed,
                       "startSize": size * 2, "startColor": color, "emissionRate": rate,
                       "maxParticles": 200, "sprite": SPR + "glow.png", "fadeOut": True}])


TAP = bind("Canvas", "MainCanvas.PlayOneShot", "Sounds/Tap")


def camera(background):
    return ent("Main Camera", [{"type": "Camera", "orthographicSize": 5, "background": background}],
               tag="MainCamera", pos=(0, 0, -10))


def canvas(children, **controller):
    main = {"type": "MainCanvas", "enableAudio": True, "audioSparcle": "Sounds/Sparkle",
            "enablecheckMark": True, "checkMark": "Canvas/Done", "timeAfterLoadCheckMark": 0.6,
            "enableBlackBg": True, "blackBgNextScene": "Canvas/Black", "timaAfterActive": 2.6,
            "enableLoading": True, "LoadingScene": "Loading"}
    main.update(controller)
    return ent("Canvas", [
        {"type": "Canvas", "camera": "Main Camera", "referenceResolution": [1920, 1080]},
        {"type": "UiRect"}, main], children)


def ending_when_active():
    """Goes back to the menu once the scene controller's closing steps switch it on."""
    e = ending(2.3)
    e["active"] = False
    e["components"][1]["Play"] = True
    return e


END_BY_CONTROLLER = {"enableObjects": True, "activeObjects": ["Canvas/Ending"],
                     "timeAfterLoadActiveObjects": 0.1}


def home():
    """The way back to the menu, top-left."""
    return ent("Home", [rect((130, -130), (160, 160), anchorMin=[0, 1], anchorMax=[0, 1]), image("sprites/button_home.png"),
                        button(TAP, bind("Canvas", "MainCanvas.LoadSceneLoading", "Menu"))])


def music():
    """The music switch beside the home button, following "music_check" as the menu's does."""
    def side(name, sprite, call, active=True):
        return ent(name, [stretch(), image(sprite), button(bind("Canvas/Music", call))],
                   active=active)
    return ent("Music", [rect((300, -130), (160, 160), anchorMin=[0, 1], anchorMax=[0, 1]),
                         {"type": "MusicSwitch", "musicOn": "Canvas/Music/On",
                          "musicOff": "Canvas/Music/Off"}],
               [side("On", "sprites/button_music.png", "MusicSwitch.MusicOn"),
                side("Off", "sprites/polish/button_music_off.png", "MusicSwitch.MusicOff", False)])


def closing():
    """The check mark the scene controller shows and the black cover before the next scene."""
    return [ent("Done", [rect((0, 330), (260, 260)), image("sprites/check.png", False)],
                active=False),
            ent("Black", [stretch(), image("sprites/cover_black.png")], active=False)]


def finger():
    return ent("Finger", [rect((0, 0), (200, 260), pivot=[0.42, 0.9615]),
                          image("sprites/hand_point.png", False, color=[1, 1, 1, 0])])


def ending(after=2.4):
    """Once started (CallPlayTrue), waits for the closing steps and goes back to the menu through
    the loading screen."""
    return ent("Ending", [rect((0, 0), (0, 0)), {"type": "AnimationManagerDemo", "al": [
        {"checkDot": True, "offPosition": True, "scale": [1, 1], "intervalTime": after,
         "durationDot": 0.1,
         "Events": [bind("Canvas", "MainCanvas.LoadSceneLoading", "Menu")]}]}])


def finish_bindings():
    return [bind("Canvas", "MainCanvas.endScene"),
            bind("Canvas/Ending", "AnimationManagerDemo.CallPlayTrue", "Canvas/Ending")]


def sounds(*extra):
    return ent("Sounds", children=[sound("Tap", "sounds/tap.wav"),
                                   sound("Sparkle", "sounds/sparkle.wav"), *extra])


def event_system():
    return ent("EventSystem", [{"type": "PointerEventSystem"}])


def adverts():
    """The bottom banner every game scene shows; the engine keeps the scene clear of its strip."""
    return ent("Ads", [{"type": "AdsManager", "BANNER_BOTTOM": True}])


def write_scene(name, entities):
    path = os.path.join(CONTENT, "scenes", name + ".json")
    with open(path, "w") as out:
        json.dump({"entities": entities + [adverts()]}, out, indent=2)
        out.write("\n")


def materials():
    os.makedirs(os.path.join(CONTENT, "materials"), exist_ok=True)
    for name, colour in PAINTS:
        with open(os.path.join(CONTENT, "materials", "paint_" + name + ".json"), "w") as out:
            json.dump({"color": colour}, out, indent=2)
            out.write("\n")


def material(i):
    return "materials/paint_" + PAINTS[i][0] + ".json"


# --- wall painting ---------------------------------------------------------------------------

def wall_painting():
    brush = "Canvas/Brush"
    swatches = [ent("Paint" + str(i), [
        rect((0, 160 - 180 * i), (170, 170)), image(SPR + "splat.png", color=PAINTS[i][1]),
        button(TAP, bind(brush, "WallBrush.BrushColor", i), bind(brush, "WallBrush.ColorChange")),
        piece_feedback()])
        for i in range(len(PAINTS))]
    decor_pics = ["decor_frame", "decor_clock", "decor_flower"]
    decor_buttons = [ent("Decor" + str(i), [
        rect((0, 100 - 190 * i), (170, 170)), image(SPR + decor_pics[i] + ".png"),
        button(TAP, bind(brush, "WallBrush.Decor", i)), piece_feedback()]) for i in range(3)]
    decor_places = [(-360, 170, 280), (380, 190, 240), (0, -250, 250)]
    decorations = [ent("".join(w.capitalize() for w in p.split("_")), [
        rect(decor_places[i][:2], (decor_places[i][2], decor_places[i][2])),
        image(SPR + p + ".png", False), {"type": "WallDecoration"}], active=False)
        for i, p in enumerate(decor_pics)]
    paint_events = [bind(brush, "WallBrush.InstantBrush")]
    wall = ent("Wall", [
        rect((0, 0), (1240, 800)), image(SPR + "wall.png"), {"type": "Mask"},
        {"type": "PointerInput",
         "pointerDown": [bind("Canvas/Hint", "Hint.PauseTimer")],
         "pointerClick": paint_events, "beginDrag": paint_events, "drag": paint_events}],
        [ent("Templates", [stretch()], [
            ent("Mark", [rect((0, 0), (96, 96)),
                         image(SPR + "mark.png", False, material=material(0))])], active=False),
         ent("Marks", [stretch(), {"type": "StampLayer"}]),
         ent("Decorations", [stretch()], decorations),
         burst("Sparkle", (0, 0), size=30, speed=420, rate=160)])

    def tray(name, x, content):
        return ent(name, [rect((x, -20), (230, 400)), image("sprites/tray_panel.png", False,
                                                          color=[1, 1, 1, 0.6]), {"type": "Mask"}],
                   [ent("Content", [rect((0, 0), (230, 400))], content)])

    def arrows(tray_name, call, x):
        return [ent(tray_name + "Up", [rect((x, 290), (160, 160)), image(SPR + "arrow_up.png"),
                                       button(TAP, bind(brush, call, -180.0))]),
                ent(tray_name + "Down", [rect((x, -330), (160, 160)), image(SPR + "arrow_up.png"),
                                         button(TAP, bind(brush, call, 180.0))], rot=(0, 0, 180))]

    hint = ent("Hint", [{"type": "Hint", "duration": 1.5, "time": 4, "checkByNull": True,
                         "useFinger": True, "finger": "Canvas/Finger",
                         "help": [{"from": "Canvas/HintFrom", "to": "Canvas/HintTo",
                                   "startDistance": [0, -20], "endDistance": [0, -20],
                                   "Default": True}]}])
    children = [
        ent("Background", [stretch(), image("sprites/bg_kitchen.png", False)]),
        wall,
        ent("Brush", [rect((0, -900), (150, 150)), image(SPR + "brush_cursor.png", False),
                      {"type": "CircleTrigger", "radius": 30, "enabled": False},
                      {"type": "WallBrush", "brush": "Canvas/Wall/Templates/Mark",
                       "colorScroll": "Canvas/ColorTray", "decorScroll": "Canvas/DecorTray",
                       "brushParent": "Canvas/Wall/Marks", "color": "Canvas/Swatch",
                       "canDrag": True, "useAudio": True, "audio": "Sounds/Brush",
                       "audioSparcle": "Sounds/Sparkle", "sparcle": "Canvas/Wall/Sparkle",
                       "brushMaterial": [material(i) for i in range(len(PAINTS))],
                       "decor": ["Canvas/Wall/Decorations/" + d["name"] for d in decorations]}]),
        ent("Swatch", [rect((-690, 465), (120, 120)),
                       image(SPR + "splat.png", False, color=[1, 1, 1, 0])]),
        tray("ColorTray", -805, swatches), *arrows("Color", "WallBrush.ArrowColor", -805),
        tray("DecorTray", 805, decor_buttons), *arrows("Decor", "WallBrush.ArrowDecor", 805),
        ent("Bin", [rect((-150, 110), (160, 160), anchorMin=[1, 0], anchorMax=[1, 0]), image(SPR + "bin.png"),
                    button(bind(brush, "WallBrush.Clear"))]),
        ent("Finish", [rect((-120, -120), (160, 160), anchorMin=[1, 1], anchorMax=[1, 1]), image("sprites/check.png"),
                       button(TAP, *finish_bindings())]),
        ent("HintFrom", [rect((-300, -100), (10, 10))]),
        ent("HintTo", [rect((300, 60), (10, 10))]),
        home(), music(), finger(), hint, ending(), *closing(),
    ]
    write_scene("WallPainting", [camera("#FFE8C8"), event_system(), canvas(children),
                                 sounds(sound("Brush", SND + "brush.wav"))])


# --- decorating ------------------------------------------------------------------------------

GLAZES = ["#FFFFFF", "#FF9EC4", "#8FD6FF", "#FFE27A", "#B9F28C", "#D3B0FF"]


def decorating():
    d = "Canvas/Decorate"
    trays = ["GlazeTray", "BrushTray", "SprinkleTray", "DecorTray"]

    def item(name, i, sprite, *bindings, **img):
        return ent(name + str(i), [rect((0, 130 - 180 * i), (170, 170)), image(sprite, **img),
                                   button(TAP, *bindings), piece_feedback()])

    glaze_items = [item("Glaze", i, SPR + "splat.png", bind(d, "Decorate.Glaze", i), color=c)
                   for i, c in enumerate(GLAZES)]
    brush_items = [item("Paint", i, SPR + "stroke.png", bind(d, "Decorate.BrushColor", i),
                        color=PAINTS[i][1]) for i in range(len(PAINTS))]
    sprinkle_items = [item("Sprinkle", i, SPR + "sprinkles_" + k + ".png",
                           bind(d, "Decorate.Sprinkle", i))
                      for i, k in enumerate(["sticks", "dots", "stars"])]
    decor_items = [item("Decor", i, sp, bind(d, "Decorate.Decoratee"))
                   for i, sp in enumerate([SPR + "heart.png", "sprites/star.png",
                                           "sprites/fruit_cherry.png"])]
    contents = [glaze_items, brush_items, sprinkle_items, decor_items]

    def tray(i):
        return ent(trays[i], [rect((640, -40), (300, 440)),
                              image("sprites/tray_panel.png", False, color=[1, 1, 1, 0.7]),
                              {"type": "Mask"}],
                   [ent("Content", [rect((0, 0), (300, 440))], contents[i])], active=i == 0)

    tabs = [ent("Tab" + str(i), [rect((870, 380 - 180 * i), (160, 160)),
                                 image(SPR + "tab_" + k + ".png"),
                                 button(TAP, bind(d, "Decorate.Choose", "Canvas/" + trays[i]))])
            for i, k in enumerate(["glaze", "brush", "sprinkles", "decor"])]
    sprinkle_groups = []
    for g, (pos, size) in enumerate([((-150, 90), (520, 150)), ((-150, -120), (560, 130))]):
        sprinkle_groups.append(ent("Sprinkles" + str(g), [rect(pos, size)], [
            ent(k.capitalize(), [rect((0, 0), size), image(SPR + "sprinkles_" + k + ".png", False)],
                active=False) for k in ["sticks", "dots", "stars"]]))
    decor_places = [(-360, 150), (-150, 190), (60, 150)]
    decorations = [ent("Decor" + str(i), [
        rect(p, (130, 130)), image("sprites/star.png"),
        {"type": "PointerInput", "drag": [bind(d, "Decorate.OnDragDecorate")]},
        piece_feedback()], active=False)
        for i, p in enumerate(decor_places)]
    stroke_events = [bind(d, "Decorate.OnDragBrush", "Canvas/Strokes")]
    hint = ent("Hint", [{"type": "Hint", "duration": 1.5, "time": 4, "checkByNull": True,
                         "useFinger": True, "finger": "Canvas/Finger",
                         "help": [{"from": "Canvas/HintFrom", "to": "Canvas/HintTo",
                                   "startDistance": [0, -20], "endDistance": [0, -20],
                                   "Default": True}]}])
    children = [
        ent("Background", [stretch(), image("sprites/bg_kitchen.png", False)]),
        ent("Cake", [rect((-150, -60), (720, 450)),
                     {"type": "PointerInput", "pointerDown": [bind("Canvas/Hint", "Hint.PauseTimer")],
                      "beginDrag": stroke_events, "drag": stroke_events}], [
            ent("Base", [rect((0, -40), (720, 450)), image(SPR + "cake.png")]),
            ent("Glaze", [rect((0, 130), (630, 255)), image(SPR + "glaze.png"),
                          {"type": "BoxTrigger"}], tag="glaze")]),
        ent("Templates", [stretch()], [
            ent("Stroke", [rect((0, 0), (60, 60)),
                           image(SPR + "stroke.png", False, material=material(0))])], active=False),
        ent("Strokes", [stretch(), {"type": "StampLayer"}]),
        *sprinkle_groups,
        ent("Decorations", [stretch()], decorations),
        ent("Brush", [rect((0, -900), (130, 130)), image(SPR + "brush_cursor.png", False),
                      {"type": "CircleTrigger", "radius": 12},
                      {"type": "brush", "cd": d}]),
        *[tray(i) for i in range(4)],
        ent("ArrowUp", [rect((640, 300), (160, 160)), image(SPR + "arrow_up.png"),
                        button(TAP, bind(d, "Decorate.arrow", -180.0))]),
        ent("ArrowDown", [rect((640, -360), (160, 160)), image(SPR + "arrow_up.png"),
                          button(TAP, bind(d, "Decorate.arrow", 180.0))], rot=(0, 0, 180)),
        *tabs,
        ent("Trash", [rect((870, -450), (160, 160)), image(SPR + "bin.png"),
                      button(TAP, bind(d, "Decorate.Trash"))]),
        ent("Finish", [rect((640, -110), (160, 160), anchorMin=[0.5, 1], anchorMax=[0.5, 1]), image("sprites/check.png"),
                       button(TAP, *finish_bindings())]),
        ent("HintFrom", [rect((-330, 110), (10, 10))]),
        ent("HintTo", [rect((40, 110), (10, 10))]),
        ent("Decorate", [rect((0, 0), (0, 0)), {
            "type": "Decorate", "scrollChoose": ["Canvas/" + t for t in trays],
            "glaze": ["Canvas/Cake/Glaze"], "colors": GLAZES, "Canvas_Drag": "Canvas",
            "brush": "Canvas/Brush", "brushTemplate": "Canvas/Templates/Stroke",
            "brushMaterial": [material(i) for i in range(len(PAINTS))],
            "cds": [{"sprinkles": ["Canvas/Sprinkles%d/%s" % (g, k) for k in
                                   ["Sticks", "Dots", "Stars"]]} for g in range(2)],
            "decor": ["Canvas/Decorations/Decor%d" % i for i in range(3)]}]),
        home(), music(), finger(), hint, ending(), *closing(),
    ]
    write_scene("Decorating", [camera("#FFE8C8"), event_system(), canvas(children), sounds()])


# --- wires and plugs -------------------------------------------------------------------------

WIRES = [("red", "#FF5A5A", 300, -300), ("blue", "#4D96FF", 0, 300), ("green", "#5CCB5F", -300, 0)]


def wires():
    import math
    wire_x, device_x = -560, 500
    wire_entities, devices, helps = [], [], []
    for i, (tag, colour, y, socket_y) in enumerate(WIRES):
        name = tag.capitalize()
        sx, sy = device_x - 170, socket_y  # the socket's canvas position
        x0, y0 = wire_x - 260, y - 40      # the cable leaves the left edge
        dx, dy = sx - 60 - x0, sy - y0
        length = math.hypot(dx, dy)
        angle = math.degrees(math.atan2(dy, dx))
        mid = (x0 + dx / 2 - wire_x, y0 + dy / 2 - y)
        head = (sx - 75 - wire_x, sy - y)
        end = name + "End"
        wire_entities.append(ent(name + "Wire", [rect((wire_x, y), (520, 160))], [
            ent(end, [rect((0, 0), (520, 160)), image(SPR + "wire_loose.png", color=colour),
                      {"type": "PointerInput",
                       "pointerDown": [bind("Canvas/Hint", "Hint.PauseTimer")],
                       "beginDrag": [bind("Wiring", "Wire.PickUp", i)],
                       "endDrag": [bind("Wiring", "Wire.Drop")]},
                      piece_feedback()],
                [ent("Head", [rect((150, -40), (120, 90)),
                              image(SPR + "plug_right.png", False, color=colour)])],
                tag=tag),
            ent("Plugged", [rect((0, 0), (10, 10))], [
                ent("Cable", [rect(mid, (length, 22)), image("", False, color=colour)],
                    rot=(0, 0, round(angle, 3))),
                ent("Head", [rect(head, (120, 90)),
                             image(SPR + "plug_right.png", False, color=colour)])],
                active=False)]))
        devices.append(ent(name + "Lamp", [rect((device_x, socket_y), (400, 260)),
                                           {"type": "ClipPlayer", "clip": "clips/painting/lamp_on.json",
                                            "playAutomatically": False}], [
            ent("Socket", [rect((-170, 0), (150, 150)), image(SPR + "socket.png", False, color=colour),
                           {"type": "BoxTrigger"}], tag=tag),
            ent("Bulb", [rect((90, 20), (200, 240)), image(SPR + "lamp_off.png", False)])]))
        helps.append({"from": "Canvas/Board/%sWire/%s" % (name, end),
                      "to": "Canvas/Board/%sLamp/Socket" % name, "startDistance": [120, -30],
                      "endDistance": [0, -30], "Default": True})
    hint = ent("Hint", [{"type": "Hint", "duration": 1.8, "time": 4, "checkByNull": True,
                         "useFinger": True, "finger": "Canvas/Finger", "help": helps}])
    trail = ent("Trail", [rect((0, -900), (10, 10)),
                          {"type": "ParticleSystem", "worldSpace": True, "looping": True,
                           "playOnAwake": False, "startLifetime": 0.7, "startSpeed": 20,
                           "startSize": 56, "startColor": "#FFFFFF", "emissionRate": 150,
                           "maxParticles": 400, "sprite": SPR + "glow.png", "fadeOut": True},
                          {"type": "CircleTrigger", "radius": 30},
                          {"type": "plug", "Canvas_Drag": "Canvas", "playEnd": True,
                           "mainCanvas": "Canvas", "cw": "Wiring", "count": len(WIRES),
                           "events": [bind("Canvas", "MainCanvas.PlayOneShot", "Sounds/Plug")]}],
                active=False)
    children = [
        ent("Background", [stretch(), image(SPR + "wall.png", False)]),
        # The board keeps a plugged wire, sent to the first place, above the background.
        ent("Board", [stretch()], [*devices, *wire_entities]), trail,
        home(), music(), finger(), hint, ending_when_active(), *closing(),
    ]
    write_scene("Wires", [
        camera("#FFE8C8"), event_system(), canvas(children, **END_BY_CONTROLLER),
        ent("Wiring", [{"type": "Wire", "wireParticle": "Canvas/Trail",
                        "part_color": [w[1] for w in WIRES]}]),
        sounds(sound("Plug", SND + "plug.wav"))])


# --- reveal mask -----------------------------------------------------------------------------

THINGS = [("Ball", "sprites/toy_ball.png", (-620, 120), (-560, 40)),
          ("Teddy", "sprites/toy_teddy.png", (-180, 230), (-150, 150)),
          ("Apple", "sprites/fruit_apple.png", (280, 90), (320, 20)),
          ("Fish", "sprites/treat_fish.png", (640, 250), (680, 180)),
          ("Block", "sprites/toy_block.png", (60, -160), (0, -230))]


def reveal_mask():
    tray_items = []
    for i, (name, sprite, _, _) in enumerate(THINGS):
        tray_items.append(ent(name, [rect((-180 + 180 * i, 0), (160, 160)),
                                     image(sprite, False, color=[1, 1, 1, 0.85])],
                              [ent("Check", [rect((45, -45), (90, 90)),
                                             image("sprites/check.png", False)], active=False)]))
    things = [ent(name, [rect(pos, (170, 170)), image(sprite, False, color=[1, 1, 1, 0.9]),
                         {"type": "BoxTrigger", "size": [110, 110]}], tag="hidden")
              for name, sprite, pos, _ in THINGS]
    bushes = [ent("Bush" + str(i), [rect(bush, (340, 234)), image(SPR + "bush.png", False)])
              for i, (_, _, _, bush) in enumerate(THINGS)]
    helps = [{"from": "Canvas/Lens", "to": "Canvas/Things/" + name, "startDistance": [0, -120],
              "endDistance": [0, -150], "Default": True} for name, _, _, _ in THINGS]
    hint = ent("Hint", [{"type": "Hint", "duration": 1.8, "time": 5, "checkByNull": True,
                         "useFinger": True, "finger": "Canvas/Finger", "help": helps}])
    lens = ent("Lens", [rect((-720, -300), (240, 300), pivot=[0.4583, 0.6333]),
                        image(SPR + "lens.png", False),
                        {"type": "CircleTrigger", "radius": 70},
                        {"type": "MaskObject", "tag": "hidden", "time": 1.0,
                         "part": "Canvas/Sparkle", "indentY": 1.0,
                         "events": [bind("Canvas", "MainCanvas.PlayOneShot", "Sounds/Found")],
                         "scrollBarShadow": True, "ccsb": "Canvas/Tray/Items",
                         "mask": [{"obj": "Canvas/Things/" + n, "objInScrollbar":
                                   "Canvas/Tray/Items/" + n} for n, _, _, _ in THINGS],
                         "bar": "Canvas/Bar/Fill"}],
               [ent("Glow", [rect((-10, 40), (220, 220)),
                             image(SPR + "lens_glow.png", False),
                             {"type": "ClipPlayer", "clip": "clips/painting/lens_pulse.json",
                              "playAutomatically": False}], active=False)])
    finish = ent("Finish", [rect((0, 0), (0, 0)), {
        "type": "ChildCount", "countObj": "Canvas/Things", "ifChildCount": 0,
        "events": [bind("Canvas", "MainCanvas.endScene")],
        "al": [{"checkDot": True, "offPosition": True, "scale": [1, 1], "intervalTime": 2.6,
                "durationDot": 0.1,
                "Events": [bind("Canvas", "MainCanvas.LoadSceneLoading", "Menu")]}]}])
    children = [
        ent("Background", [stretch(), image("sprites/bg_garden.png", False)]),
        ent("Things", [stretch()], things),
        ent("Bushes", [stretch()], bushes),
        burst("Sparkle", (0, 0), size=28, speed=380, rate=150),
        ent("Bar", [rect((0, 470), (900, 84)), image("sprites/bar_frame.png", False)], [
            ent("Fill", [rect((0, 0), (860, 50)),
                         image("sprites/bar_fill.png", False, fillAmount=0, fillMethod=0)])]),
        ent("Tray", [rect((0, -440), (580, 190)), image("sprites/tray_panel.png", False),
                     {"type": "Mask"}], [
            ent("Items", [rect((0, 0), (580, 190)),
                          {"type": "CheckScrollBar", "objects": "Canvas/Tray/Items",
                           "whichObjPos": 3, "durationObj": 0.4}], tray_items)]),
        lens, home(), music(), finger(), hint, finish, *closing(),
    ]
    write_scene("RevealMask", [camera("#BFE8FF"), event_system(), canvas(children),
                               sounds(sound("Found", SND + "found.wav"))])


# --- line drawing ----------------------------------------------------------------------------

UNITS = 108  # canvas units per world unit (the canvas fits a camera of orthographic size 5)

FIGURES = [
    # name, dots (world units), line, trail, open, colour
    ("Square", [(-2.2, -2.2), (2.2, -2.2), (2.2, 2.2), (-2.2, 2.2)], True, False, False, "#FF5A5A"),
    ("Zigzag", [(-4.5, 2), (-2.2, -2), (0, 1.5), (2.2, -2), (4.5, 2)], False, True, True, "#4D96FF"),
    ("Triangle", [(0, 2.8), (3, -2.2), (-3, -2.2)], True, True, False, "#5CCB5F"),
]


def line_drawing():
    figures, hints, records, trails = [], [], [], []
    for k, (name, dots, use_line, use_trail, open_figure, colour) in enumerate(FIGURES):
        root = "Figures/" + name
        dot_entities = []
        for i, (x, y) in enumerate(dots):
            dot_entities.append(ent("Dot" + str(i), [
                {"type": "SpriteRenderer", "sprite": SPR + "dot.png", "color": colour,
                 "sortingOrder": 2, "size": [0.9, 0.9]},
                {"type": "CircleTrigger", "radius": 0.4, "enabled": i == 1},
                {"type": "DotsAnimation", "scale": [1.35, 1.35], "endScale": [1, 1],
                 "duration": 0.8, "fade": 1, "endFade": 1, "play": i == 1}],
                tag="dot", pos=(x, y)))
        last = k == len(FIGURES) - 1
        if last:
            done = finish_bindings()
        else:
            done = [bind("Canvas", "MainCanvas.DeactiveEntity", root),
                    bind("Canvas", "MainCanvas.ActiveEntity", "Figures/" + FIGURES[k + 1][0]),
                    bind("Canvas", "MainCanvas.DeactiveEntity", "Canvas/Hints/" + name),
                    bind("Canvas", "MainCanvas.ActiveEntity", "Canvas/Hints/" + FIGURES[k + 1][0])]
        done = [bind("Canvas", "MainCanvas.PlayOneShot", "Sounds/Sparkle"),
                bind("Canvas/Cheer", "ParticleSystem.Play")] + done
        figures.append(ent(name, [], [
            ent("Dots", [], dot_entities),
            ent("Line", [{"type": "LineRenderer", "points": [list(dots[0]), list(dots[0])],
                          "width": 0.22, "color": colour, "sortingOrder": 1}])], active=k == 0))
        trails.append(ent(name + "Trail", [
            {"type": "ParticleSystem", "worldSpace": True, "looping": True, "playOnAwake": False,
             "startLifetime": 5, "startSpeed": 0.05, "startSize": 0.45, "startColor": colour,
             "emissionRate": 90, "maxParticles": 1200, "sprite": SPR + "glow.png"}],
            active=False))
        records.append({"parent": root, "line": root + "/Line" if use_line else None,
                        "particle": "Pencil/" + name + "Trail" if use_trail else None,
                        "useLine": use_line, "useParticle": use_trail, "notFull": open_figure,
                        "events": done})
        (x0, y0), (x1, y1) = dots[0], dots[1]
        hints.append(ent(name, [rect((0, 0), (10, 10))], [
            ent("From", [rect((x0 * UNITS, y0 * UNITS), (10, 10))]),
            ent("To", [rect((x1 * UNITS, y1 * UNITS), (10, 10))])], active=k == 0))
    helps = [{"from": "Canvas/Hints/%s/From" % f[0], "to": "Canvas/Hints/%s/To" % f[0],
              "startDistance": [0, -20], "endDistance": [0, -20], "Default": True} for f in FIGURES]
    hint = ent("Hint", [{"type": "Hint", "duration": 1.6, "time": 4, "checkByNull": True,
                         "useFinger": True, "finger": "Canvas/Finger", "help": helps}])
    pencil = ent("Pencil", [
        {"type": "SpriteRenderer", "sprite": SPR + "brush_cursor.png", "sortingOrder": 3,
         "size": [1.4, 1.4]},
        {"type": "CircleTrigger", "radius": 0.25, "enabled": False},
        {"type": "mousePositionLines", "dotTag": "dot", "list": records, "audio": "Sounds/Ding"}],
        trails, pos=(0, -9))
    cheer = ent("Cheer", [rect((0, 0), (10, 10)),
                          {"type": "ParticleSystem", "duration": 0.6, "looping": False,
                           "playOnAwake": False, "startLifetime": 0.9, "startSpeed": 420,
                           "startSize": 60, "startColor": "#FFE066", "emissionRate": 160,
                           "maxParticles": 200, "sprite": SPR + "glow.png", "fadeOut": True}])
    children = [ent("Hints", [stretch()], hints), cheer, home(), music(), finger(), hint, ending(),
                *closing()]
    write_scene("LineDrawing", [
        camera("#BFE8FF"), event_system(),
        ent("Backdrop", [{"type": "SpriteRenderer", "sprite": SPR + "sky.png", "sortingOrder": -10,
                          "size": [17.8, 10]}]),
        ent("Kitten", [{"type": "SpriteRenderer", "sprite": "sprites/kitten_orange.png",
                        "sortingOrder": -5, "size": [2.2, 2.42]}], pos=(7, -3.4)),
        ent("Figures", [], figures), pencil, canvas(children),
        sounds(sound("Ding", SND + "ding.wav"))])


SCENES = {"WallPainting": wall_painting, "Decorating": decorating, "Wires": wires,
          "RevealMask": reveal_mask, "LineDrawing": line_drawing}


def main():
    materials()
    for make in SCENES.values():
        make()


if __name__ == "__main__":
    main()

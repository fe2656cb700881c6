#!/usr/bin/env python3
"""Writes the scenes of the catching and cutting games into content/scenes/ (ToothBrushing,
GermCatching, CollectingFruit, FruitSlicing, CarRunner). The scenes are plain scene files; this
script only keeps their shared parts (camera, scene controller, home button, closing steps) in one
place. Deterministic: re-running it rewrites the same files.

    python3 tools/make_scenes_catching.py [content/scenes] [names...]
"""
import json
import os
import sys

S = "sprites/catching/"


def rect(pos, size, **more):
    r = {"type": "UiRect", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(more)
    return r


def image(sprite, **more):
    i = {"type": "Image", "sprite": sprite}
    i.update(more)
    return i


def picture(name, sprite, pos, size, touch=False, **more):
    e = {"name": name, "components": [rect(pos, size), image(sprite, raycastTarget=touch, **more)]}
    return e


def call(target, op, arg=None):
    b = {"target": target, "call": op}
    if arg is not None:
        b["argument"] = arg
    return b


def sound(name, clip):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": False}]}


def burst(name, pos, color, speed=260, size=26, count_rate=80, duration=0.25, active=True):
    e = {"name": name, "components": [
        rect(pos, (10, 10)),
        {"type": "ParticleSystem", "duration": duration, "looping": False, "playOnAwake": False,
         "startLifetime": 0.6, "startSpeed": speed, "startSize": size, "startColor": color,
         "emissionRate": count_rate, "maxParticles": 60}]}
    if not active:
        e["active"] = False
    return e


def bar(pos=(0, 440)):
    """The progress bar: a frame and a horizontal fill (Canvas/Bar/Fill) at 0."""
    return {"name": "Bar", "components": [rect(pos, (700, 64)), image("sprites/bar_frame.png", raycastTarget=False)],
            "children": [{"name": "Fill", "components": [rect((0, 0), (670, 40)),
                                                         image("sprites/bar_fill.png", raycastTarget=False, fillAmount=0)]}]}


def clock(pos=(760, 410)):
    return {"name": "Clock", "components": [rect(pos, (170, 170)),
                                            image(S + "clock.png", raycastTarget=False, fillMethod=1, fillAmount=1)]}


# A press shows at once: buttons darken and shrink while held, draggable pieces grow a little.
BUTTON_FEEDBACK = {"type": "PressFeedback", "scale": 0.92, "darken": 0.2}
PIECE_FEEDBACK = {"type": "PressFeedback", "scale": 1.1}


def home():
    return {"name": "Home", "components": [
        rect((120, -120), (170, 170), anchorMin=[0, 1], anchorMax=[0, 1]),
        image("sprites/button_home.png"),
        {"type": "Button", "onClick": [call("Canvas", "MainCanvas.PlayOneShot", "Sounds/Tap"),
                                       call("Canvas", "MainCanvas.LoadSceneLoading", "Menu")]},
        BUTTON_FEEDBACK]}


def music():
    """The menu's music switch beside the home button: one picture while music is on, the other
    while it is off, following the "music_check" setting."""
    def side(name, sprite, op, active=True):
        e = {"name": name, "components": [
            rect((0, 0), (0, 0), anchorMin=[0, 0], anchorMax=[1, 1]), image(sprite),
            {"type": "Button", "onClick": [call("Canvas/Music", op)]}, BUTTON_FEEDBACK]}
        if not active:
            e["active"] = False
        return e
    return {"name": "Music", "components": [
        rect((310, -120), (170, 170), anchorMin=[0, 1], anchorMax=[0, 1]),
        {"type": "MusicSwitch", "musicOn": "Canvas/Music/On", "musicOff": "Canvas/Music/Off"}],
        "children": [side("On", "sprites/button_music.png", "MusicSwitch.MusicOn"),
                     side("Off", "sprites/polish/button_music_off.png", "MusicSwitch.MusicOff", active=False)]}


def check():
    """The check mark of the closing steps; once shown it goes back to the menu."""
    return {"name": "Check", "active": False, "scale": [0.3, 0.3], "components": [
        rect((0, 120), (300, 300)), image("sprites/check.png", raycastTarget=False),
        {"type": "AnimationManagerDemo", "Play": True, "al": [
            {"checkDot": True, "scale": [1, 1], "offPosition": True, "durationDot": 0.3,
             "Events": [call("Canvas", "MainCanvas.PlayOneShot", "Sounds/Jingle")]},
            {"checkDot": True, "scale": [1, 1], "offPosition": True, "intervalTime": 1.6,
             "Events": [call("Canvas", "MainCanvas.LoadSceneLoading", "Menu")]}]}]}


def cover():
    return {"name": "Cover", "active": False, "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
        image("sprites/cover_black.png", color=[1, 1, 1, 0]),
        {"type": "AnimationManagerDemo", "Play": True,
         "al": [{"checkDot": True, "scale": [1, 1], "offPosition": True, "durationDot": 0.4, "Fade": 1}]}]}


def try_again(scene_name):
    """Shown when the clock runs out: a sleepy kitten and the clock, then the game starts over."""
    return {"name": "TimeUp", "active": False, "scale": [0.5, 0.5], "components": [
        rect((0, 0), (600, 600)),
        {"type": "AnimationManagerDemo", "Play": True, "al": [
            {"checkDot": True, "scale": [1, 1], "offPosition": True, "durationDot": 0.3,
             "Events": [call("Canvas", "MainCanvas.PlayOneShot", "Sounds/Bump")]},
            {"checkDot": True, "scale": [1, 1], "offPosition": True, "intervalTime": 2.2,
             "Events": [call("Canvas", "MainCanvas.ReloadScene")]}]}],
        "children": [picture("Kitten", "sprites/kitten_grey.png", (0, -40), (400, 440)),
                     picture("Clock", S + "clock.png", (200, 200), (200, 200))]}


def main_canvas(children, check_delay=0.8):
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "camera": "Main Camera", "referenceResolution": [1920, 1080]},
        {"type": "UiRect"},
        {"type": "MainCanvas", "enablecheckMark": True, "checkMark": "Canvas/Check",
         "timeAfterLoadCheckMark": check_delay, "enableAudio": True, "audioSparcle": "Sounds/Sparkle",
         "enableBlackBg": True, "blackBgNextScene": "Canvas/Cover", "timaAfterActive": 3.0,
         "enableLoading": True, "LoadingScene": "Loading"}],
        "children": children}


def background(sprite):
    return {"name": "Background", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
        image(sprite, raycastTarget=False)]}


def sounds(*extra):
    base = [sound("Tap", "sounds/tap.wav"), sound("Sparkle", "sounds/sparkle.wav"),
            sound("Jingle", "sounds/jingle.wav"), sound("Pop", "sounds/pop.wav"),
            sound("Bump", "sounds/catching/bump.wav")]
    return {"name": "Sounds", "children": base + [sound(n, "sounds/catching/%s.wav" % n.lower()) for n in extra]}


def scene(canvas_children, extra_roots=(), sound_names=(), background_colour="#CFF3FF"):
    return {"entities": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5, "background": background_colour}]},
        {"name": "EventSystem", "components": [{"type": "PointerEventSystem"}]},
        main_canvas(canvas_children),
        sounds(*sound_names),
    ] + list(extra_roots) + [adverts()]}


def adverts():
    """The bottom banner every game scene shows; the engine keeps the scene clear of its strip."""
    return {"name": "Ads", "components": [{"type": "AdsManager", "BANNER_BOTTOM": True}]}


# ------------------------------------------------------------------------------------------------
# Tooth brushing

SPOTS = [((-240, 72), 0.5), ((80, 72), 0.4), ((-80, -110), 0.5), ((240, -110), 0.4), ((240, 72), 0.5)]


def tooth_brushing():
    spots = [{"name": "Spot%d" % i, "tag": "dirt",
              "components": [rect(pos, (120, 120)), image(S + "spot.png", raycastTarget=False, color=[1, 1, 1, a]),
                             {"type": "BoxTrigger", "size": [90, 90]}]}
             for i, (pos, a) in enumerate(SPOTS)]
    poses = [
        {"index": 0, "offPosition": True, "rotation": [0, 0, -18], "scale": [1.1, 1.1], "Fade": 1, "durationDot": 0.2},
        {"index": 1, "intervalTime": 0.2, "position": [640, -380], "rotation": [0, 0, 30], "scale": [0.8, 0.8],
         "Fade": 1, "durationDot": 0.6},
        {"index": 2, "offPosition": True, "rotation": [0, 0, 0], "scale": [1, 1], "Fade": 1, "durationDot": 0.2},
    ]
    brush = {"name": "Brush", "components": [
        rect((640, -380), (420, 140)), image(S + "toothbrush.png"),
        {"type": "BoxTrigger", "size": [130, 80], "offset": [-120, 10]},
        {"type": "PointerInput",
         "beginDrag": [call("Canvas/Brush", "Brush.Pose", 0), call("Hint", "Hint.PauseTimer"), call("Hint", "Hint.OffHint")],
         "drag": [call("Canvas/Brush", "Brush.Drag"), call("Hint", "Hint.PauseTimer")],
         "endDrag": [call("Canvas/Brush", "Brush.Pose", 2)]},
        {"type": "Brush", "canvasDrag": "Canvas", "playEnd": True, "mainCanvas": "Canvas", "triggerName": "dirt",
         "playParticle": True, "part": "Canvas/Sparkles", "useAudio": True, "audio": "Sounds/Catch",
         "howMuch": len(SPOTS), "teeth": poses, "objectsToActive": ["Canvas/Cheer"],
         "events": [call("Canvas", "MainCanvas.PlayOneShot", "Sounds/Scrub")]}]}
    cheer = {"name": "Cheer", "active": False, "components": [rect((-700, -250), (360, 396)),
                                                             image("sprites/kitten_happy.png", raycastTarget=False)]}
    hint = {"name": "Hint", "components": [{"type": "Hint", "duration": 1.5, "time": 4, "checkByNull": True,
                                            "useFinger": True, "finger": "Canvas/Finger",
                                            "help": [{"from": "Canvas/Brush", "to": "Canvas/Spot%d" % i,
                                                      "startDistance": [-120, -60], "endDistance": [0, -60],
                                                      "Default": True} for i in range(len(SPOTS))]}]}
    children = [background(S + "bg_bathroom.png"), bar(), 
                picture("Kitten", "sprites/kitten_orange.png", (-700, -250), (360, 396)),
                picture("Teeth", S + "teeth.png", (0, -20), (900, 420))] + spots + [
        brush, cheer, burst("Sparkles", (0, 0), "#FFF3A0"),
        picture("Finger", "sprites/hand_point.png", (0, 0), (150, 170), color=[1, 1, 1, 0]),
        home(), music(), check(), cover()]
    children[1]["active"] = False  # the brush game counts spots, it shows no bar
    return scene(children, [hint], ("Scrub", "Catch"))


# ------------------------------------------------------------------------------------------------
# Germ catching

def germ_template(name, sprite):
    return {"name": name, "tag": "germ", "components": [
        rect((0, 0), (150, 150)), image(S + sprite, raycastTarget=False),
        {"type": "CircleTrigger"},
        {"type": "RigidBody", "freezeRotation": True},
        {"type": "TransformMove", "transform": True, "rotate": True, "vector": [0, 0, 70]},
        {"type": "Microbe", "destroyTag": "border", "mouseTag": "finger", "part": "Templates/Pop",
         "randomForce": True, "randomPosition": True,
         "randPos": [{"vec": v} for v in ([-700, -600, 0], [700, -600, 0], [0, -600, 0], [-350, -620, 0],
                                           [350, -620, 0], [-1020, 330, 0], [1020, 330, 0])]}]}


def germ_catching():
    catcher = {"name": "Catcher", "tag": "finger", "components": [
        rect((0, 0), (170, 170)), image(S + "catch_ring.png", raycastTarget=False),
        {"type": "CircleTrigger", "enabled": False},
        {"type": "MicrobeMousePos", "tag": "germ", "mainParticle": "Canvas/Catcher/Trail", "audio": "Sounds/Catch",
         "howMuch": 8, "bar": "Canvas/Bar/Fill", "clock": "Canvas/Clock", "clockTime": 15,
         "part": "Canvas/Catcher/Pop",
         "clockEvent": [call("Canvas", "MainCanvas.ActiveEntity", "Canvas/TimeUp"),
                        call("Canvas", "MainCanvas.DeactiveEntity", "Canvas/Germs")],
         "endEvent": [call("Canvas", "MainCanvas.endScene"),
                      call("Canvas", "MainCanvas.DeactiveEntity", "Canvas/Germs"),
                      call("Canvas", "MainCanvas.ActiveEntity", "Canvas/Cheer")]}],
        "children": [
            {"name": "Trail", "active": False, "components": [
                {"type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": 0.35, "startSpeed": 60,
                 "startSize": 18, "startColor": "#FFF7B0", "emissionRate": 40, "maxParticles": 40}]},
            burst("Pop", (0, 0), "#B6F57A")]}
    germs = {"name": "Germs", "components": [rect((0, 0), (10, 10)),
                                             {"type": "SpawnTimer", "Spawn": [
                                                 {"random": True, "spawnTemplates": ["Templates/GermGreen", "Templates/GermPurple"],
                                                  "time": 0.9, "thisEntityParent": True}]}]}
    border = {"name": "Border", "tag": "border", "components": [rect((0, -900), (3600, 160)), {"type": "BoxTrigger"}]}
    children = [background(S + "bg_bathroom.png"), bar(), clock(), germs, border,
                picture("Kitten", "sprites/kitten_orange.png", (-780, -330), (300, 330)),
                {"name": "Cheer", "active": False, "components": [rect((0, -120), (400, 440)),
                                                                 image("sprites/kitten_happy.png", raycastTarget=False)]},
                catcher, try_again("GermCatching"), home(), music(), check(), cover()]
    templates = {"name": "Templates", "active": False, "children": [
        germ_template("GermGreen", "germ_green.png"), germ_template("GermPurple", "germ_purple.png"),
        {"name": "Pop", "components": [rect((0, 0), (200, 200)), image(S + "pop.png", raycastTarget=False)]}]}
    return scene(children, [templates], ("Catch",))


# ------------------------------------------------------------------------------------------------
# Collecting fruit

GOALS = ["sprites/fruit_apple.png", "sprites/fruit_pear.png", "sprites/fruit_cherry.png"]
FALLING = [S + "fruit_apple_glow.png", S + "fruit_pear_glow.png", S + "fruit_cherry_glow.png",
           S + "fruit_orange.png", S + "fruit_banana.png", S + "fruit_plum.png"]
BASKET_Y = -380


def collecting_fruit():
    basket_fruits = [picture("Fruit%d" % i, GOALS[0], (-100 + 50 * i, 40 + (i % 2) * 20), (90, 90))
                     for i in range(5)]
    for f in basket_fruits:
        f["active"] = False
    basket = {"name": "Basket", "components": [
        rect((0, BASKET_Y), (360, 240)), image(S + "basket.png"),
        {"type": "BoxTrigger", "size": [320, 90], "offset": [0, 50]},
        {"type": "PointerInput",
         "beginDrag": [call("Canvas/Basket", "Basket.Drag"), call("Canvas/Basket", "Basket.ArrowFade", 0.4),
                       call("Hint", "Hint.ThisEntityNullPublic", "Canvas/Basket"), call("Hint", "Hint.OffHint")],
         "drag": [call("Canvas/Basket", "Basket.Drag")]},
        PIECE_FEEDBACK,
        {"type": "AnimationManagerDemo", "al": [
            {"checkDot": True, "offPosition": True, "scale": [1.15, 0.85], "durationDot": 0.12,
             "Events": [call("Canvas", "MainCanvas.PlayOneShot", "Sounds/Bump")]},
            {"checkDot": True, "offPosition": True, "scale": [1, 1], "durationDot": 0.15}]},
        {"type": "Basket", "Canvas_Drag": "Canvas", "playEnd": True, "mainCanvas": "Canvas",
         "maxMinusPos": -760, "maxPlusPos": 760, "images": ["Canvas/Basket/ArrowLeft", "Canvas/Basket/ArrowRight"],
         "fruits": ["Canvas/Basket/Fruit%d" % i for i in range(5)], "fruitTag": "good", "bar": "Canvas/Bar/Fill",
         "part": "Canvas/Basket/Sparkles", "audioDrop": "Sounds/Catch", "audioParticle": "Sounds/Ding"}],
        "children": basket_fruits + [
            picture("ArrowLeft", S + "arrow.png", (-280, 0), (160, 120)),
            picture("ArrowRight", S + "arrow.png", (280, 0), (160, 120)),
            burst("Sparkles", (0, 60), "#FFF3A0")]}
    basket["children"][5]["rotation"] = [0, 0, 180]
    # Below the home button and the music switch, which take the top-left corner.
    goal = {"name": "Goal", "components": [rect((-700, 190), (220, 220)), image("sprites/bubble.png", raycastTarget=False)],
            "children": [picture("Fruit", GOALS[0], (10, 20), (130, 130))]}
    countdown = {"name": "Count", "components": [
        rect((0, 80), (400, 300)), {"type": "Text", "text": "", "fontSize": 240, "color": "#FF6F91"},
        {"type": "ClipPlayer", "clip": "clips/catching/count_pulse.json", "playAutomatically": False}]}
    fruit_template = {"name": "Fruit", "components": [
        rect((0, 640), (150, 150)), image(GOALS[0], raycastTarget=False),
        {"type": "BoxTrigger", "size": [110, 110]},
        {"type": "AnimationManagerDemo", "Play": True, "destroyOnComplete": True,
         "al": [{"checkDot": True, "addPosition": True, "position": [0, -1400], "durationDot": 4.5}]}]}
    hint = {"name": "Hint", "components": [{"type": "Hint", "duration": 1.2, "time": 3, "checkByNull": True,
                                            "useFinger": True, "finger": "Canvas/Finger",
                                            "help": [{"from": "Canvas/Basket", "to": "Canvas/HintSpot",
                                                      "startDistance": [0, -60], "endDistance": [0, -60],
                                                      "Default": True}]}]}
    children = [background("sprites/bg_garden.png"), bar(), goal,
                {"name": "HintSpot", "components": [rect((450, BASKET_Y), (10, 10))]},
                {"name": "Templates", "active": False, "components": [rect((0, 0), (10, 10))],
                 "children": [fruit_template]},
                basket, countdown,
                picture("Finger", "sprites/hand_point.png", (0, 0), (150, 170), color=[1, 1, 1, 0]),
                home(), music(), check(), cover()]
    canvas_children = children
    sc = scene(canvas_children, [hint], ("Catch", "Ding", "Tick"), background_colour="#8FD3FF")
    canvas = sc["entities"][2]
    canvas["components"].append({
        "type": "Collecting", "txt": "Canvas/Count", "timeAfterActive": 1, "txtCount": 3, "enableAudio": True,
        "audioTimer": "Sounds/Tick", "neededSprites": GOALS,
        "allFruits": ["Canvas/Goal/Fruit"] + ["Canvas/Basket/Fruit%d" % i for i in range(5)],
        "allSprites": FALLING, "instantTime": 1.3, "fruitTag": "good", "addGlowName": "_glow",
        "fruit": "Canvas/Templates/Fruit", "fill": "Canvas/Bar/Fill", "minusX": -800, "plusX": 800})
    return sc


# ------------------------------------------------------------------------------------------------
# Fruit slicing

THROW_SCALE = 0.6  # the thrower's space: x of +-1300 spans the screen
THROW_Y = -640


def thrown(name, sprite, size, tag, **force):
    f = {"type": "FruitForce", "destroyTag": "out", "newTag": "piece"}
    f.update(force)
    return {"name": name, "tag": tag, "components": [
        rect((0, 0), size), image(sprite, raycastTarget=False),
        {"type": "CircleTrigger"}, {"type": "RigidBody"}, {"type": "Sliceable", "pushApart": 0.6}, f]}


def fruit_slicing():
    bottom = [{"vec": [x, 0, 0]} for x in (-1100, -600, 0, 600, 1100)]
    templates = {"name": "Templates", "active": False, "components": [rect((0, 0), (10, 10))], "children": [
        thrown("Apple", "sprites/fruit_apple.png", (300, 300), "fruit"),
        thrown("Pear", "sprites/fruit_pear.png", (270, 345), "fruit"),
        thrown("Orange", S + "fruit_orange.png", (300, 300), "fruit"),
        thrown("Plum", S + "fruit_plum.png", (270, 300), "fruit"),
        thrown("Banana", S + "fruit_banana.png", (330, 300), "fruit"),
        thrown("Bomb", S + "bomb.png", (270, 300), "bomb", isABomb=True, part="Canvas/Templates/Boom",
               randomPosition=True, randPos=bottom),
        thrown("Clock", S + "clock.png", (260, 260), "clock", isAClock=True, randomPosition=True, randPos=bottom),
        {"name": "Boom", "components": [
            rect((0, 0), (400, 400)), image(S + "boom.png", raycastTarget=False),
            {"type": "AnimationManagerDemo", "Play": True, "destroyOnComplete": True, "al": [
                {"checkDot": True, "offPosition": True, "scale": [1.4, 1.4], "Fade": 0, "durationDot": 0.6,
                 "Events": [call("Canvas", "MainCanvas.PlayOneShot", "Sounds/Boom")]}]}]}]}
    thrower = {"name": "Thrower", "scale": [THROW_SCALE, THROW_SCALE],
               "components": [rect((0, THROW_Y), (10, 10)),
                              {"type": "SliceFruits", "spawnTime": 1.1,
                               "fruits": ["Canvas/Templates/" + n for n in ("Apple", "Pear", "Orange", "Plum", "Banana")]},
                              {"type": "SpawnTimer", "Spawn": [
                                  {"spawnTemplate": "Canvas/Templates/Bomb", "time": 6.5, "thisEntityParent": True},
                                  {"spawnTemplate": "Canvas/Templates/Clock", "time": 9, "thisEntityParent": True}]}]}
    basket = {"name": "Basket", "components": [
        rect((0, -455), (1900, 300)), image(S + "basket_wide.png", raycastTarget=False),
        {"type": "BoxTrigger", "size": [1900, 120], "offset": [0, 60]},
        {"type": "ClipPlayer", "clip": "clips/catching/clock_shake.json", "playAutomatically": False},
        {"type": "SliceBasket", "tag": "piece", "playAnim": True, "bar": "Canvas/Bar/Fill", "howMuchReward": 10,
         "clock": "Canvas/Clock", "clockTime": 45,
         "clockEvent": [call("Canvas", "MainCanvas.ActiveEntity", "Canvas/TimeUp"),
                        call("Canvas/Thrower", "SliceFruits.offThisScript")],
         "Event": [call("Canvas", "MainCanvas.endScene"), call("Canvas/Thrower", "SliceFruits.offThisScript"),
                   call("Canvas", "MainCanvas.DeactiveEntity", "Canvas/Blade"),
                   call("Canvas", "MainCanvas.ActiveEntity", "Canvas/Cheer")]}],
        "children": [{"name": "Fruit%d" % i, "active": False,
                      "components": [rect((-800 + 160 * i, 40 + 10 * (i % 2)), (120, 120)),
                                     image(["sprites/fruit_apple.png", S + "fruit_orange.png", "sprites/fruit_pear.png",
                                            S + "fruit_plum.png"][i % 4], raycastTarget=False)]}
                     for i in range(11)]}
    clock_ = clock()
    clock_["components"].append({"type": "ClipPlayer", "clip": "clips/catching/clock_shake.json",
                                 "playAutomatically": False})
    clock_["children"] = [burst("Sparkle", (0, 0), "#FFF3A0")]
    blade = {"name": "Blade", "components": [
        rect((0, 0), (120, 120)), image(S + "slice_cursor.png", raycastTarget=False),
        {"type": "CircleTrigger", "radius": 45, "enabled": False},
        {"type": "MousePosition", "bombTag": "bomb", "clockTag": "clock", "clock": "Canvas/Clock",
         "bombDestroyClock": 0.15, "part": "Canvas/Clock/Sparkle", "slicer": "Canvas/Slicer"}]}
    slicer = {"name": "Slicer", "active": False, "components": [
        rect((0, 0), (10, 10)), {"type": "BladeTrail", "minSpeed": 250, "trailTime": 0.15, "width": 30}]}
    out = {"name": "Out", "tag": "out", "components": [rect((0, -900), (4000, 100)), {"type": "BoxTrigger"}]}
    hint = {"name": "Hint", "components": [{"type": "Hint", "duration": 0.8, "time": 6, "checkByNull": True,
                                            "useFinger": True, "finger": "Canvas/Finger",
                                            "help": [{"from": "Canvas/HintFrom", "to": "Canvas/HintTo",
                                                      "startDistance": [0, -60], "endDistance": [0, -60],
                                                      "Default": True}]}]}
    children = [background(S + "bg_kitchen_wall.png"), bar(), clock_, templates, basket, thrower, out,
                {"name": "HintFrom", "components": [rect((-350, 60), (10, 10))]},
                {"name": "HintTo", "components": [rect((350, 160), (10, 10))]},
                {"name": "Cheer", "active": False, "components": [rect((0, 60), (400, 440)),
                                                                 image("sprites/kitten_happy.png", raycastTarget=False)]},
                blade, slicer, try_again("FruitSlicing"),
                picture("Finger", "sprites/hand_point.png", (0, 0), (150, 170), color=[1, 1, 1, 0]),
                home(), music(), check(), cover()]
    return scene(children, [hint], ("Swish", "Boom", "Catch"), background_colour="#FFE3C2")


# ------------------------------------------------------------------------------------------------
# Car runner

LANES = (-200, 0, 200)
ROAD_SPEED = 480  # canvas units a second, downwards
STRETCH = 1080    # one stretch is one screen high
LINE_Y = 200      # the trigger line of a stretch, from its centre
CAR_Y = -300
CAR_HALF_H = 100
# The line meets the car when the stretch is here; the next-but-one stretch then starts two
# stretches above it.
TRIGGER_AT = CAR_Y + CAR_HALF_H - LINE_Y + 8
NEXT_AT = TRIGGER_AT + 2 * STRETCH
REWARDS = ["sprites/star.png", "sprites/fruit_apple.png", "sprites/fruit_cherry.png"]


def stretch(name, y, lifetime, template=False):
    def row(prefix, ry):
        return [{"name": "%s%d" % (prefix, i), "tag": "barrier", "components": [
            rect((x, ry), (190, 114)), image(S + "barrier.png", raycastTarget=False),
            {"type": "BoxTrigger", "size": [170, 60]}]} for i, x in enumerate(LANES)]
    rewards = [{"name": "Reward%d" % i, "tag": "reward", "active": False, "components": [
        rect((x, ry), (110, 110)), image("sprites/star.png", raycastTarget=False),
        {"type": "BoxTrigger", "size": [70, 70]}]}
        for i, (x, ry) in enumerate([(x, 90) for x in LANES] + [(x, -420) for x in LANES])]
    me = "Canvas/Templates/Stretch" if template else "Canvas/Road/" + name
    return {"name": name, "tag": "road", "components": [
        rect((0, y), (640, STRETCH)), image(S + "road.png", raycastTarget=False),
        {"type": "BoxTrigger", "size": [640, 16], "offset": [0, LINE_Y]},
        {"type": "TransformMove", "uiRect": True, "translate": True, "vector": [0, -ROAD_SPEED, 0]},
        {"type": "RunnerInstant", "triggerTag": "car", "template": "Canvas/Templates/Stretch",
         "templatePosition": [0, NEXT_AT]},
        {"type": "RunnerManager", "barriers": [me + "/Barrier%d" % i for i in range(3)],
         "barriers1": [me + "/Upper%d" % i for i in range(3)], "swamp": S + "swamp.png", "swampTag": "swamp",
         "reward": [me + "/Reward%d" % i for i in range(6)], "rewardSprites": REWARDS, "howMuch": 3,
         "siblingIndex": 0},
        {"type": "AnimationManagerDemo", "Play": True, "destroyOnComplete": True,
         "al": [{"checkDot": True, "offPosition": True, "scale": [1, 1], "intervalTime": lifetime}]}],
        "children": row("Barrier", -150) + row("Upper", 330) + rewards}


def car_runner():
    life = lambda y: round((y + STRETCH) / ROAD_SPEED + 0.2, 2)  # until it is a screen below
    road = {"name": "Road", "components": [rect((0, 0), (10, 10))],
            "children": [stretch("Stretch0", 0, life(0)), stretch("Stretch1", STRETCH, life(STRETCH))]}
    templates = {"name": "Templates", "active": False, "components": [rect((0, 0), (10, 10))], "children": [
        stretch("Stretch", 0, life(NEXT_AT), template=True),
        {"name": "Burst", "components": [
            rect((0, 0), (200, 200)), image(S + "pop.png", raycastTarget=False),
            {"type": "AnimationManagerDemo", "Play": True, "destroyOnComplete": True, "al": [
                {"checkDot": True, "offPosition": True, "scale": [1.5, 1.5], "Fade": 0, "durationDot": 0.4}]}]}]}
    car = {"name": "Car", "tag": "car", "components": [
        rect((0, CAR_Y), (150, 233)), image(S + "car.png", raycastTarget=False),
        {"type": "BoxTrigger", "size": [100, 2 * CAR_HALF_H]},
        {"type": "CarSteering", "canvasDrag": "Canvas", "minX": -220, "maxX": 220,
         "onSteer": [call("Canvas/Car", "Car.EnableBool"), call("Hint", "Hint.ThisEntityNullPublic", "Canvas/Car"),
                     call("Hint", "Hint.OffHint")]},
        {"type": "AnimationManagerDemo", "al": [
            {"checkDot": True, "offPosition": True, "scale": [1.2, 0.85], "durationDot": 0.1},
            {"checkDot": True, "offPosition": True, "scale": [1, 1], "durationDot": 0.15}]},
        {"type": "Car", "barrierTag": "barrier", "rewardTag": "reward", "swampTag": "swamp", "timeScaleSwamp": 0.4,
         "part": "Canvas/Templates/Burst", "bar": "Canvas/Bar/Fill", "howMuchReward": 6, "clock": "Canvas/Clock",
         "clockTime": 30,
         "Event": [call("Canvas", "MainCanvas.endScene"), call("Canvas", "MainCanvas.ActiveEntity", "Canvas/Cheer"),
                   call("Canvas", "MainCanvas.PlayOneShot", "Sounds/Ding")],
         "barrierEvent": [call("Canvas", "MainCanvas.PlayOneShot", "Sounds/Bump"),
                          call("Canvas/Car", "AnimationManagerDemo.CallPlayTrue", "Canvas/Car")],
         "clockEvent": [call("Canvas", "MainCanvas.ActiveEntity", "Canvas/TimeUp")]}]}
    hint = {"name": "Hint", "components": [{"type": "Hint", "duration": 1.0, "time": 3, "checkByNull": True,
                                            "useFinger": True, "finger": "Canvas/Finger",
                                            "help": [{"from": "Canvas/Car", "to": "Canvas/HintSpot",
                                                      "startDistance": [0, -80], "endDistance": [0, -80],
                                                      "Default": True}]}]}
    children = [templates, road, car, bar(), clock(),
                {"name": "HintSpot", "components": [rect((200, CAR_Y), (10, 10))]},
                {"name": "Cheer", "active": False, "components": [rect((-650, -200), (400, 440)),
                                                                 image("sprites/kitten_happy.png", raycastTarget=False)]},
                picture("Kitten", "sprites/kitten_orange.png", (-700, -250), (300, 330)),
                try_again("CarRunner"),
                picture("Finger", "sprites/hand_point.png", (0, 0), (150, 170), color=[1, 1, 1, 0]),
                home(), music(), check(), cover()]
    return scene(children, [hint], ("Ding", "Splash"), background_colour="#86D463")


# ------------------------------------------------------------------------------------------------
# Scripted play for the scene-frame benchmark (bench/inputs/<Scene>.json): the way a child plays,
# on the simulator's 1280 x 720 screen. The bottom banner keeps the lowest 90 px, so the canvas's
# 1080 units span the 630 px above it, centred at (640, 405).

def px(x, y):
    return (round(640 + x * 630 / 1080, 1), round(405 + y * 630 / 1080, 1))


def held(at, points, speed=1400.0, dt=1 / 60.0):
    events = [{"at": round(at, 4), "do": "pointerDown", "x": points[0][0], "y": points[0][1]}]
    t = at
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        steps = max(1, int(-(-((((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5) / speed / dt) // 1)))
        for k in range(1, steps + 1):
            t += dt
            f = k / steps
            events.append({"at": round(t, 4), "do": "pointerMove", "x": round(ax + (bx - ax) * f, 1),
                           "y": round(ay + (by - ay) * f, 1)})
    events.append({"at": round(t + dt, 4), "do": "pointerUp"})
    return events


def tooth_brushing_input():
    path = [px(640, -380)]
    for (x, y), _ in SPOTS:
        for _ in range(8):
            path += [px(x + 120, y - 10), px(x + 290, y - 10)]
    return {"events": held(1.0, path)}


def germ_catching_input():
    path = [px(-800, -300)]
    for k in range(6):
        y = -300 + 120 * (k % 4)
        path += [px(800, y), px(-800, y + 60)]
    return {"events": held(1.0, path, speed=900)}


def collecting_fruit_input():
    # The child grabs the basket and slides it from side to side under the falling fruit.
    events = held(1.0, [px(0, BASKET_Y), px(-300, BASKET_Y)], speed=600)[:-1]
    t = events[-1]["at"]
    for k in range(14):
        x0, x1 = (-300, 300) if k % 2 == 0 else (300, -300)
        more = held(t, [px(x0, BASKET_Y), px(x1, BASKET_Y)], speed=300)[1:-1]
        events += more
        t = events[-1]["at"]
    events.append({"at": round(t + 0.02, 4), "do": "pointerUp"})
    return {"events": events}


def fruit_slicing_input():
    # Long swipes back and forth across the middle of the screen, like a child slashing away.
    events = []
    t = 1.5
    for k in range(40):
        y = -100 + 150 * (k % 3)
        a, b = ((-850, y - 120), (850, y + 120)) if k % 2 == 0 else ((850, y + 60), (-850, y - 60))
        events += held(t, [px(*a), px(*b)], speed=2600)
        t = events[-1]["at"] + 0.25
    return {"events": events}


def car_runner_input():
    # The child holds a finger down and steers from lane to lane.
    events = [{"at": 1.0, "do": "pointerDown", "x": px(0, -450)[0], "y": px(0, -450)[1]}]
    t = 1.0
    x = 0
    for k in range(24):
        to = LANES[(k * 2) % 3]
        more = held(t, [px(x, -450), px(to, -450)], speed=500)[1:-1]
        events += more
        t = (events[-1]["at"] if more else t) + 0.6
        x = to
    events.append({"at": round(t, 4), "do": "pointerUp"})
    return {"events": events}


INPUTS = {
    "CarRunner": car_runner_input,
    "FruitSlicing": fruit_slicing_input,
    "CollectingFruit": collecting_fruit_input,
    "ToothBrushing": tooth_brushing_input,
    "GermCatching": germ_catching_input,
}


SCENES = {
    "CarRunner": car_runner,
    "FruitSlicing": fruit_slicing,
    "CollectingFruit": collecting_fruit,
    "ToothBrushing": tooth_brushing,
    "GermCatching": germ_catching,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "scenes")
    names = sys.argv[2:] or list(SCENES)
    for name in names:
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(SCENES[name](), f, indent=2)
            f.write("\n")
        if name in INPUTS:
            bench = os.path.join(here, "..", "bench", "inputs")
            os.makedirs(bench, exist_ok=True)
            with open(os.path.join(bench, name + ".json"), "w") as f:
                events = INPUTS[name]()["events"]
                f.write('{"events": [\n' + ",\n".join(json.dumps(e) for e in events) + "\n]}\n")
        print(name)


if __name__ == "__main__":
    main()

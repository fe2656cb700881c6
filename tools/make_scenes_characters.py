#!/usr/bin/env python3
"""Writes the scene files of the feeding, hide-and-seek, dressing-up and fishing games
(content/scenes/Feeding.json, Lollipops.json, HideAndSeek.json, DressingUp.json, Fishing.json).
The scenes are plain scene files (docs/scene-format.md); this script only saves typing the
repeated parts. Deterministic.

    python3 tools/make_scenes_characters.py [content/scenes] [names...]
"""
import json
import os
import sys

S = "sprites/characters/"


def rect(pos=(0, 0), size=(100, 100), **kw):
    r = {"type": "UiRect", "sizeDelta": list(size), "anchoredPosition": list(pos)}
    for k, v in kw.items():
        r[k] = list(v) if isinstance(v, tuple) else v
    return r


def stretch():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
            "anchoredPosition": [0, 0]}


def image(sprite, **kw):
    i = {"type": "Image", "sprite": sprite}
    i.update(kw)
    return i


def ent(name, comps=(), children=(), **kw):
    e = {"name": name}
    e.update(kw)
    if comps:
        e["components"] = list(comps)
    if children:
        e["children"] = list(children)
    return e


def call(target, op, arg=None):
    b = {"target": target, "call": op}
    if arg is not None:
        b["argument"] = arg
    return b


def quiet_hint():
    """A touch restarts the hint's idle countdown and puts away a hint on show."""
    return [call("Hint", "Hint.PauseTimer"), call("Hint", "Hint.OffHint")]


def sound(name):
    return call("Canvas", "MainCanvas.PlayOneShot", "Sounds/" + name)


def camera(background="#FFE8C8", size=5):
    return ent("Main Camera", [{"type": "Camera", "orthographicSize": size,
                                "background": background}], tag="MainCamera",
               position=[0, 0, -10])


def canvas_components(extra=()):
    return [{"type": "Canvas", "camera": "Main Camera", "referenceResolution": [1920, 1080]},
            {"type": "UiRect"},
            {"type": "MainCanvas", "enablecheckMark": True, "checkMark": "Canvas/Check",
             "timeAfterLoadCheckMark": 0.8, "enableShine": True, "shine": "Canvas/Confetti",
             "enableAudio": True, "audioSparcle": "Sounds/Sparkle", "enableBlackBg": True,
             "blackBgNextScene": "Canvas/Cover", "timaAfterActive": 3.2, "enableLoading": True,
             "LoadingScene": "Loading"}] + list(extra)


def button_feedback():
    """A button shrinks a little and darkens while held."""
    return {"type": "PressFeedback", "scale": 0.92, "darken": 0.2}


def piece_feedback():
    """A draggable piece grows a little while held."""
    return {"type": "PressFeedback", "scale": 1.1}


def home_button():
    return ent("Home", [rect((130, -130), (170, 170), anchorMin=(0, 1), anchorMax=(0, 1)),
                        image("sprites/button_home.png"),
                        {"type": "Button", "onClick": [sound("Tap"), call(
                            "Canvas", "MainCanvas.LoadSceneLoading", "Menu")]},
                        button_feedback()])


def music_switch():
    """The menu's music switch, beside the home button: one picture while music is on, the other
    while it is off, following "music_check"."""
    def state(name, sprite, op, **kw):
        return ent(name, [stretch(), image(sprite),
                          {"type": "Button", "onClick": [call("Canvas/Music", op)]},
                          button_feedback()], **kw)
    return ent("Music", [rect((320, -130), (170, 170), anchorMin=(0, 1), anchorMax=(0, 1)),
                         {"type": "MusicSwitch", "musicOn": "Canvas/Music/On",
                          "musicOff": "Canvas/Music/Off"}],
               [state("On", "sprites/button_music.png", "MusicSwitch.MusicOn"),
                state("Off", "sprites/polish/button_music_off.png", "MusicSwitch.MusicOff",
                      active=False)])


def corner_buttons():
    return [home_button(), music_switch()]


def closing_entities():
    """Confetti, check mark and black cover of the scene controller's closing steps."""
    return [
        ent("Confetti", [rect((0, 100), (10, 10)),
                         {"type": "ParticleSystem", "playOnAwake": False, "looping": False,
                          "duration": 1.2, "startLifetime": 1.4, "startSpeed": 420,
                          "startSize": 22, "startColor": "#FFD43B", "emissionRate": 45}]),
        ent("Check", [rect((0, 170), (300, 300)),
                      image("sprites/check.png", raycastTarget=False),
                      {"type": "AnimationManagerDemo", "Play": True, "al": [
                          {"checkDot": True, "scale": [1, 1], "offPosition": True,
                           "durationDot": 0.3, "Events": [sound("Jingle")]},
                          {"checkDot": True, "scale": [1, 1], "offPosition": True,
                           "intervalTime": 1.6,
                           "Events": [call("Canvas", "MainCanvas.LoadSceneLoading", "Menu")]}]}],
            active=False, scale=[0.3, 0.3]),
        ent("Cover", [stretch(), image("sprites/cover_black.png", color=[1, 1, 1, 0]),
                      {"type": "AnimationManagerDemo", "Play": True, "al": [
                          {"checkDot": True, "scale": [1, 1], "offPosition": True,
                           "durationDot": 0.4, "Fade": 1}]}], active=False),
    ]


def finger():
    return ent("Finger", [rect((0, 0), (200, 260), pivot=(0.42, 0.9615)),
                          image("sprites/hand_point.png", color=[1, 1, 1, 0],
                                raycastTarget=False)])


def sounds(*names):
    files = {"Pop": "sounds/pop.wav", "Munch": "sounds/munch.wav", "Sparkle": "sounds/sparkle.wav",
             "Jingle": "sounds/jingle.wav", "Tap": "sounds/tap.wav",
             "Meow": "sounds/characters/meow.wav"}
    return ent("Sounds", children=[ent(n, [{"type": "AudioSource", "clip": files[n],
                                            "playOnAwake": False}]) for n in names])


def event_system():
    return ent("EventSystem", [{"type": "PointerEventSystem"}])


def adverts():
    """The bottom banner every game scene shows; the engine keeps the scene clear of its strip."""
    return ent("Ads", [{"type": "AdsManager", "BANNER_BOTTOM": True}])


def write(out, name, entities):
    with open(os.path.join(out, name + ".json"), "w") as f:
        json.dump({"entities": entities + [adverts()]}, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------------------------------------
# Feeding and Lollipops: one layout, two starting variants.

P = "Canvas/Play/"


def kitten(name, skeleton, pos, scripts, active=True, scale=1.0):
    return ent(name, [rect(pos, (320, 430), pivot=(0.5, 0)),
                      {"type": "SkeletalAnimation", "skeleton": skeleton,
                       "animationName": "idle", "loop": True},
                      {"type": "BoxTrigger"}] + scripts,
               tag="cat", active=active, scale=[scale, scale])


def treat(name, sprite, pos, size, tag, active=True):
    # No PressFeedback: touching a kitten while carried starts this piece's own shrink to 0.2,
    # and a feedback's way back (to the size at the press) would undo it.
    path = P + name
    return ent(name, [
        rect(pos, size), image(sprite), {"type": "BoxTrigger"},
        {"type": "PointerInput", "pointerDown": [sound("Pop")] + quiet_hint(),
         "drag": [call(path, "Lollipops.Drag")], "endDrag": [call(path, "Lollipops.Drop")]},
        {"type": "Lollipops", "initialpos": list(pos), "Canvas_Drag": "Canvas",
         "colliderTag": "cat", "setAsLastSibling": True},
        {"type": "AnimationManagerDemo", "al": [
            {"checkDot": True, "offPosition": True, "scale": [0.2, 0.2], "Fade": 0,
             "durationDot": 0.4,
             "Events": [sound("Munch"), call("Hint", "Hint.ThisEntityNullPublic", path)]}]},
    ], tag=tag, active=active)


def feeding(lollipops_first):
    food = not lollipops_first
    foods = ["OrangeKitten", "GreyKitten", "Fish", "Cookie", "Plate", "PlateSensor", "HelpMarker"]
    lollis = ["LolliKitten", "Jar", "Lollipop1", "Lollipop2", "Lollipop3"]
    plate_end = {"type": "AnimationManagerDemo", "Play": True, "al": [
        {"checkDot": True, "offPosition": True, "scale": [1, 1], "intervalTime": 1.0,
         "durationDot": 0.3, "Events": [call("Canvas", "MainCanvas.endScene")]}]}
    play = ent("Play", [stretch()], [
        ent("Plate", [rect((0, 110), (420, 180))], [
            ent("Plate0", [rect((0, 0), (420, 180)), image(S + "plate_0.png",
                                                         raycastTarget=False)]),
            ent("Plate1", [rect((0, 0), (420, 180)), image(S + "plate_1.png",
                                                         raycastTarget=False)], active=False),
            ent("Plate2", [rect((0, 0), (420, 180)), image(S + "plate_2.png",
                                                         raycastTarget=False), plate_end],
                active=False),
        ], active=food),
        ent("Jar", [rect((0, 110), (300, 220)), image(S + "jar.png", raycastTarget=False)],
            active=not food),
        # Counts every treat that reaches either kitten: the kittens stand side by side below the
        # plate and fill it, so nothing enters it without touching a kitten.
        ent("PlateSensor", [rect((0, -205), (640, 430)), {"type": "BoxTrigger"},
                            {"type": "Plate", "triggerName": "food",
                             "states": [P + "Plate/Plate0", P + "Plate/Plate1",
                                        P + "Plate/Plate2"], "timeAfterLoad": 0.4}],
            active=food),
        kitten("OrangeKitten", "skeletons/kitten.json", (-160, -420), [
            {"type": "eat_trigger", "tagName": "food", "animationName": "eat", "time": 1.6,
             "name": "happy", "destroyCollider": True, "mainCanvas": "Canvas",
             "CanvasFeeding": "Canvas"}], active=food),
        kitten("GreyKitten", "skeletons/kitten_grey.json", (160, -420), [
            {"type": "CatsEatTrigger", "tagName": "food", "firstAnimName": "eat",
             "time": 1.6, "secondAnimName": "happy", "helpPosition": P + "HelpMarker"}],
            active=food),
        ent("HelpMarker", [rect((160, -120), (60, 60))], active=food),
        kitten("LolliKitten", "skeletons/kitten_grey.json", (0, -420), [
            {"type": "eat_trigger", "tagName": "lollipop", "animationName": "eat", "time": 1.2,
             "name": "idle", "destroyCollider": food, "lollipopsCount": 3, "waitTime": 1.2,
             "mainCanvas": "Canvas", "CanvasFeeding": "Canvas"}], active=not food),
        treat("Fish", "sprites/treat_fish.png", (-170, 170), (240, 160), "food", active=food),
        treat("Cookie", "sprites/treat_cookie.png", (150, 150), (180, 180), "food",
              active=food),
        treat("Lollipop1", S + "lollipop_pink.png", (-100, 210), (140, 300), "lollipop",
              active=not food),
        treat("Lollipop2", S + "lollipop_green.png", (0, 230), (140, 300), "lollipop",
              active=not food),
        treat("Lollipop3", S + "lollipop_blue.png", (100, 210), (140, 300), "lollipop",
              active=not food),
    ])
    variant_buttons = [
        ent("FoodButton", [rect((830, 410), (180, 180)), image(S + "button_fish.png"),
                           {"type": "Button", "onClick": [sound("Tap"),
                                                          call("Canvas", "Feeding.Food")]},
                           button_feedback()]),
        ent("LollipopButton", [rect((620, 410), (180, 180)), image(S + "button_lollipop.png"),
                               {"type": "Button", "onClick": [sound("Tap"),
                                                              call("Canvas",
                                                                   "Feeding.Lollipop")]},
                               button_feedback()]),
    ]
    canvas = ent("Canvas", canvas_components([
        {"type": "Feeding", "foodArray": [P + n for n in foods],
         "lollipopArray": [P + n for n in lollis]}]),
        [ent("Background", [stretch(), image("sprites/bg_kitchen.png", raycastTarget=False)]),
         play] + corner_buttons() + variant_buttons + [finger()] + closing_entities())
    hint = ent("Hint", [{"type": "Hint", "duration": 1.5, "time": 5, "checkByNull": True,
                         "useFinger": True, "finger": "Canvas/Finger", "help": [
                             {"from": P + "Fish", "to": P + "OrangeKitten",
                              "startDistance": [10, -40], "endDistance": [0, 260],
                              "Default": True},
                             {"from": P + "Cookie", "to": P + "HelpMarker",
                              "startDistance": [10, -40], "endDistance": [0, 0],
                              "Default": True}] + [
                             {"from": P + "Lollipop" + str(i), "to": P + "LolliKitten",
                              "startDistance": [10, -40], "endDistance": [0, 260],
                              "Default": True} for i in (1, 2, 3)]}])
    return [camera(), canvas, hint, event_system(),
            sounds("Pop", "Munch", "Sparkle", "Jingle", "Tap")]


# ---------------------------------------------------------------------------------------------
# Hide and seek: three hiding places, the same three kittens in each; finding a kitten takes its
# name out of every place, so three finds fill the bar and empty the first place.

G = "Canvas/Garden/"
SEEK_KITTENS = [("Ginger", "skeletons/kitten.json", None),
                ("Smokey", "skeletons/kitten_grey.json", None),
                ("Rosy", "skeletons/kitten_grey.json", "#FFC8E6")]
HIDING = [("Spot1", "Bush1", S + "bush.png", (-560, -300), (520, 300)),
          ("Spot2", "Box", S + "box.png", (0, -330), (440, 300)),
          ("Spot3", "Bush3", S + "bush.png", (560, -300), (520, 300))]


def seek_kitten(spot, name, skeleton, tint, x, bottom):
    path = G + spot + "/" + name
    skel = {"type": "SkeletalAnimation", "skeleton": skeleton, "animationName": "idle",
            "loop": True}
    if tint:
        skel["color"] = tint
    move = lambda dy: {"checkDot": True, "anotherObject": True, "obj": path + "/Picture",
                       "addPosition": True, "position": [0, dy], "scale": [1, 1], "Fade": 0,
                       "durationDot": 0.4}
    return ent(name, [
        rect((x, bottom), (300, 360), pivot=(0.5, 0)), {"type": "Mask", "showMaskGraphic": False},
        {"type": "Button", "onClick": [call("Seeker", "HideAndSeek.PersonClick"), sound("Meow")]
         + quiet_hint()},
        button_feedback(),
        {"type": "AnimationManagerDemo", "infinityPlay": True, "al": [
            move(300),
            {"checkSkeletal": True, "skeleton": path + "/Picture", "animationState": "peek",
             "durationSkeletal": 1.6},
            move(-300),
            {"checkSkeletal": True, "skeleton": path + "/Picture", "animationState": "idle",
             "durationSkeletal": 0}]}],
        [ent("Picture", [rect((0, -440), (320, 430), pivot=(0.5, 0), anchorMin=(0.5, 0),
                              anchorMax=(0.5, 0)),
                         image("", color=[1, 1, 1, 0]), skel])])


def hide_and_seek():
    garden = []
    for spot, cover, sprite, pos, size in HIDING:
        bottom = pos[1] + 40
        kids = [seek_kitten(spot, n, sk, tint, pos[0] + dx, bottom)
                for (n, sk, tint), dx in zip(SEEK_KITTENS, (-120, 0, 120))]
        garden.append(ent(spot, [stretch()], kids))
        garden.append(ent(cover, [rect(pos, size), image(sprite, raycastTarget=False)]))
    garden.append(ent("Sparkle", [rect((0, 0), (10, 10)),
                                  {"type": "ParticleSystem", "playOnAwake": False,
                                   "looping": False, "duration": 0.3, "startLifetime": 0.8,
                                   "startSpeed": 380, "startSize": 26, "startColor": "#FFF3A0",
                                   "emissionRate": 120}]))
    bar = ent("Bar", [rect((0, 440), (920, 84)), image("sprites/bar_frame.png",
                                                       raycastTarget=False)],
              [ent("Fill", [rect((0, 0), (880, 52)),
                            image("sprites/bar_fill.png", fillAmount=0, raycastTarget=False)])])
    canvas = ent("Canvas", canvas_components(), [
        ent("Background", [stretch(), image("sprites/bg_garden.png", raycastTarget=False)]),
        ent("Garden", [stretch()], garden), bar] + corner_buttons() + [finger()]
        + closing_entities())
    seeker = ent("Seeker", [
        {"type": "HideAndSeek", "time": 2.0, "part": G + "Sparkle",
         "personsParents": [G + spot for spot, *_ in HIDING], "bar": "Canvas/Bar/Fill"},
        # Every name found empties the first place last: the bar is full then.
        {"type": "ChildCount", "countObj": G + "Spot1", "ifChildCount": 0, "events": [
            call("Seeker", "HideAndSeek.disableThisScript"),
            call("Canvas", "MainCanvas.endScene")]}])
    hint = ent("Hint", [{"type": "Hint", "duration": 1.2, "time": 6, "checkByNull": True,
                         "usePointer": True, "fingerPointer": "Canvas/Finger", "helpPointer": [
                             # the covers, not the kittens: the finger moves into its
                             # element's parent, and the first place must empty to end the game
                             {"obj": G + cover, "startDistance": [60, 40], "indent": [20, 20]}
                             for _, cover, *_ in HIDING]}])
    return [camera("#BDE8FF"), canvas, seeker, hint, event_system(),
            sounds("Meow", "Sparkle", "Jingle", "Tap")]


# ---------------------------------------------------------------------------------------------
# Dressing up: the kitten on the left, a column of tray tabs, the shown tray with its arrows.

D = "sprites/dressup/"
TRAYS = [("Hat", [("cap_hero", (170, 96)), ("cap_diver", (170, 96)), ("hat_party", (170, 96)),
                  ("hat_crown", (170, 96))]),
         ("Glasses", [("glasses_round", (170, 66)), ("glasses_star", (170, 66))]),
         ("Top", [("top_red", (170, 92)), ("top_stripes", (170, 92)), ("top_green", (170, 92))]),
         ("Trousers", [("pants_blue", (170, 77)), ("pants_yellow", (170, 77))]),
         ("Shoes", [("shoes_red", (120, 80)), ("shoes_purple", (120, 80))])]
T = "Canvas/Trays/"


def dressing_up():
    tabs, trays = [], []
    for i, (tray, items) in enumerate(TRAYS):
        tabs.append(ent(tray, [rect((150, 350 - i * 175), (170, 170)),
                               image(S + "tab_" + tray + ".png"),
                               {"type": "Button", "onClick": [
                                   sound("Tap"), call("Canvas", "Dressing.ScrollName", tray),
                                   call("Canvas", "Dressing.ChooseScroll", T + tray)]},
                               button_feedback()]))
        buttons = [ent(item, [rect((0, 280 - k * 220), (200, 200)), image(S + "item_frame.png"),
                              {"type": "Button", "onClick": [
                                  sound("Pop"), call("Canvas", "Dressing.AnimState", item)]
                                  + quiet_hint()},
                              button_feedback()],
                       [ent("Icon", [rect((0, 0), size), image(D + item + ".png",
                                                               raycastTarget=False)])])
                   for k, (item, size) in enumerate(items)]
        trays.append(ent(tray, [rect((0, 0), (300, 800)), image(S + "tray_panel.png"),
                                {"type": "Mask"}],
                         [ent("Content", [rect((0, 0), (300, 800))], buttons)],
                         active=(i == 0)))
    kitten = ent("Kitten", [rect((-420, -440), (360, 470), pivot=(0.5, 0)),
                            {"type": "SkeletalAnimation", "skeleton": "skeletons/dressup_kitten.json",
                             "animationName": "idle", "loop": True}],
                 scale=[1.25, 1.25])
    sparkle = ent("Sparkle", [rect((-420, 120), (10, 10)),
                              {"type": "ParticleSystem", "playOnAwake": False, "looping": False,
                               "duration": 0.25, "startLifetime": 0.7, "startSpeed": 360,
                               "startSize": 24, "startColor": "#FFF3A0", "emissionRate": 120}])
    # Until a tab is pressed the child works in the hat tray, which is the one shown.
    opening = {"type": "AnimationManagerDemo", "Play": True, "al": [
        {"checkDot": True, "offPosition": True, "scale": [1, 1], "durationDot": 0,
         "Events": [call("Canvas", "Dressing.ScrollName", "Hat")]}]}
    done = ent("Done", [rect((-830, -400), (180, 180)), image("sprites/check.png"),
                        {"type": "Button", "onClick": [sound("Tap"),
                                                      call("Canvas", "MainCanvas.endScene")]},
                        {"type": "ClipPlayer", "clip": "clips/button_pulse.json"},
                        # its pulse owns the scale: held, it only darkens
                        {"type": "PressFeedback", "scale": 1, "darken": 0.2}])
    canvas = ent("Canvas", canvas_components([
        {"type": "Dressing", "scrols": [T + t for t, _ in TRAYS], "skeletal": "Canvas/Kitten",
         "part": "Canvas/Sparkle"}]), [
        ent("Background", [stretch(), image("sprites/bg_garden.png", raycastTarget=False)]),
        kitten, sparkle,
        ent("Tabs", [stretch()], tabs),
        ent("Trays", [rect((600, 0), (300, 800))], trays),
        ent("Up", [rect((600, 465), (150, 150)), image(S + "arrow_up.png"),
                   {"type": "Button", "onClick": [sound("Tap"),
                                                 call("Canvas", "Dressing.arrow", -220.0)]},
                   button_feedback()]),
        ent("Down", [rect((600, -465), (150, 150)), image(S + "arrow_down.png"),
                     {"type": "Button", "onClick": [sound("Tap"),
                                                   call("Canvas", "Dressing.arrow", 220.0)]},
                     button_feedback()]),
        done, ent("Opening", [rect((0, 0), (10, 10)), opening])]
        + corner_buttons() + [finger()] + closing_entities())
    hint = ent("Hint", [{"type": "Hint", "duration": 1.2, "time": 6, "checkByNull": True,
                         "usePointer": True, "fingerPointer": "Canvas/Finger", "helpPointer": [
                             {"obj": T + "Hat/Content/cap_hero", "startDistance": [40, -40],
                              "indent": [20, 20]}]}])
    return [camera("#BDE8FF"), canvas, hint, event_system(),
            sounds("Pop", "Sparkle", "Jingle", "Tap")]


# ---------------------------------------------------------------------------------------------
# Fishing, in world space: one world unit is one reference pixel (orthographic size 540), the
# water line at y 0. The spawner is scaled by a half, so its spawn points (x +-2300, y -867 to
# -328) land just outside the view and in the water.

SWIMMERS = [("FishOrange", "fish_orange", "fish"), ("FishPurple", "fish_purple", "fish"),
            ("FishGreen", "fish_green", "fish"), ("Boot", "boot", "garbage"),
            ("Can", "can", "garbage")]


def swimmer(name, sprite, tag):
    fishy = tag == "fish"
    size = [440, 280] if fishy else ([300, 300] if name == "Boot" else [220, 290])
    comps = [{"type": "SpriteRenderer", "sprite": S + sprite + ".png", "size": size,
              "sortingOrder": 2},
             {"type": "BoxTrigger", "size": [size[0] * 0.8, size[1] * 0.7]},
             {"type": "TransformMove", "transform": True, "translate": True,
              "vector": [-300, 0, 0]}]
    # Shown when the fish is hooked; its splash plays as it appears.
    kids = [ent("Caught", [{"type": "SpriteRenderer", "sprite": S + sprite + "_caught.png",
                            "size": size, "sortingOrder": 3},
                           {"type": "AudioSource", "clip": "sounds/characters/splash.wav",
                            "playOnAwake": True, "volume": 0.7}], active=False)] if fishy else []
    return ent(name, comps, kids, tag=tag)


def fishing_scene():
    world = [
        ent("Sea", [{"type": "SpriteRenderer", "sprite": S + "sea.png", "size": [1920, 1080],
                     "sortingOrder": -10}], position=[0, -84, 0]),
        ent("Templates", children=[swimmer(*s) for s in SWIMMERS], active=False),
        ent("Fishing", [{"type": "fishing", "spawnObjects": ["Templates/" + n for n, *_ in SWIMMERS],
                         "spawnTime": 1.4, "minSpeed": 300, "maxSpeed": 480}],
            scale=[0.5, 0.5, 1]),
        ent("Bucket", [{"type": "SpriteRenderer", "sprite": S + "bucket.png", "size": [320, 260],
                        "sortingOrder": 0}],
            [ent("Splash", [{"type": "ParticleSystem", "playOnAwake": False, "looping": False,
                             "duration": 0.25, "startLifetime": 0.6, "startSpeed": 260,
                             "startSize": 16, "startColor": "#BDE8FF", "emissionRate": 120}],
                 position=[0, 60, 0])],
            position=[530, 50, 0], scale=[0.55, 0.55, 1]),
        ent("Mifto", [{"type": "SpriteRenderer", "sprite": S + "fisher_body.png",
                       "size": [300, 260], "sortingOrder": 4},
                      {"type": "ClipPlayer", "clip": "clips/fisher_idle.json"}], [
            ent("MiftoSmile", [{"type": "SpriteRenderer", "sprite": S + "face_smile.png",
                                "size": [300, 260], "sortingOrder": 5}], position=[0, 190, 0]),
            ent("MiftoBigSmile", [{"type": "SpriteRenderer", "sprite": S + "face_big.png",
                                   "size": [300, 260], "sortingOrder": 5}],
                position=[0, 190, 0], active=False),
            ent("MiftoSad", [{"type": "SpriteRenderer", "sprite": S + "face_sad.png",
                              "size": [300, 260], "sortingOrder": 5}],
                position=[0, 190, 0], active=False),
            ent("Luke", [{"type": "SpriteRenderer", "sprite": S + "rod.png", "size": [420, 60],
                          "sortingOrder": 6},
                         {"type": "ClipPlayer", "clip": "clips/rod_cast.json"}],
                [ent("StartPos", position=[200, 20, 0])],
                position=[-170, 20, 0], scale=[-1, 1, 1]),
        ], position=[770, 130, 0]),
        ent("Line", [{"type": "LineRenderer", "width": 5, "color": "#3B2A3F", "sortingOrder": 5,
                      "points": [[0, 0, 0], [0, 0, 0]]}]),
        ent("Hook", [{"type": "SpriteRenderer", "sprite": S + "hook.png", "size": [60, 90],
                      "sortingOrder": 7},
                     {"type": "BoxTrigger", "size": [90, 110]},
                     {"type": "hook", "mifto": "Mifto", "miftoSmile": "Mifto/MiftoSmile",
                      "miftoBigSmile": "Mifto/MiftoBigSmile", "miftoSad": "Mifto/MiftoSad",
                      "animationTime": 4, "line": "Line", "startPos": "Mifto/Luke/StartPos",
                      "endPos": "Hook/EndPos", "luke": "Mifto/Luke", "timeAfterAnimHook": 0.3,
                      "hookDuration": 0.6, "fishTag": "fish", "fParentPositionY": -70,
                      "useBucket": True, "bucket": "Bucket", "divideScaleTo": 3,
                      "randomPosFirst": [-80, 20], "randomPosSecond": [80, 70],
                      "particle": "Bucket/Splash", "garbageTag": "garbage",
                      "gParentPositionY": -70, "bar": "Canvas/Bar/Fill", "howMuchReward": 5,
                      "EventAfterWin": [call("Canvas", "MainCanvas.endScene")]}],
            [ent("EndPos", position=[0, 40, 0])], position=[380, 40, 0]),
    ]
    # Right of the home and music buttons, left of the fisher.
    bar = ent("Bar", [rect((-60, 440), (920, 84)), image("sprites/bar_frame.png",
                                                         raycastTarget=False)],
              [ent("Fill", [rect((0, 0), (880, 52)),
                            image("sprites/bar_fill.png", fillAmount=0, raycastTarget=False)])])
    # Behind everything else of the interface: a touch anywhere quiets the hint (the hook reads
    # the pointer itself, so nothing is taken from it). Neither piece nor button: no feedback.
    water = ent("Touch", [stretch(), image("", color=[1, 1, 1, 0]),
                          {"type": "PointerInput", "pointerDown": quiet_hint()}])
    canvas = ent("Canvas", canvas_components(), [
        water, bar, ent("WaterSpot", [rect((-350, -250), (200, 200))])] + corner_buttons()
        + [finger()] + closing_entities())
    hint = ent("Hint", [{"type": "Hint", "duration": 1.2, "time": 6, "checkByNull": True,
                         "usePointer": True, "fingerPointer": "Canvas/Finger", "helpPointer": [
                             {"obj": "Canvas/WaterSpot", "startDistance": [30, -30],
                              "indent": [20, 20]}]}])
    return [camera("#9ADFFF", 540)] + world + [canvas, hint, event_system(),
                                          sounds("Pop", "Sparkle", "Jingle", "Tap")]


SCENES = {
    "Feeding": lambda: feeding(False),
    "Lollipops": lambda: feeding(True),
    "HideAndSeek": hide_and_seek,
    "DressingUp": dressing_up,
    "Fishing": fishing_scene,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "scenes")
    for name in sys.argv[2:] or list(SCENES):
        write(out, name, SCENES[name]())
        print(name)


if __name__ == "__main__":
    main()

"""What a screen reader user meets: the program walked and worked through AT-SPI alone, with a
private accessibility bus (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 asks Qt to serve it at once)."""

from desktop_bus import DesktopBus
from screen_reader import ScreenReader
from settings_text import expect_written_over
from velt_user import VeltUser
from xsession import E2EFailure
from scenario_registry import scenario_registry

A11Y_SCENARIOS, scenario = scenario_registry()



def start_with_screen_reader(user: VeltUser, bus):
    reader = ScreenReader(bus)
    user.start(env={**bus.env(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    return reader, reader.application(user.program.process.pid)


def expect(condition, message):
    if not condition:
        raise E2EFailure(message)


# Muted audio, 1.5 Mbps for an hour at 25 frames a second, nothing locked.
KNOWN_STATE = ("[Velt]\nAudioStreams=0\nVideoBitrate=15000\nLength=3600\nFPS=25\n"
               "FileSize=1000\nLockButton=0\n")

# Each list and the caption that labels it.
LIST_CAPTIONS = {"audioStreamsList": "Streams", "audioFormatList": "Format",
                 "audioBitrateList": "Kbps", "videoBitrateLimitsList": "Video bitrate limits",
                 "lengthMaximumList": "Max length (hours)", "fileSizeMaximumList": "Max File size",
                 "frameRateList": "Frames per second"}


@scenario("walk-main-window")
def a11y_main_window(user: VeltUser):
    user.program.write_settings(KNOWN_STATE)
    with DesktopBus(user.work_dir, user.x.display) as bus:
        reader, app = start_with_screen_reader(user, bus)
        frame = reader.find(app, "frame", "Vantor Velt")
        nodes = reader.walk(frame.accessible)
        named = {}
        for node in nodes:
            named.setdefault((node.role, node.name), []).append(node)

        def one(role, name, under=None):
            found = [n for n in named.get((role, name), [])
                     if under is None or n.path.rsplit("/", 1)[0] == under.path]
            expect(len(found) == 1, f"expected one {role} {name!r}, found {found}; all: "
                                    f"{sorted(k for k in named if k[1])}")
            return found[0]

        # The menus and their commands, by their captions.
        for menu, items in (("File", ["Options", "Slim", "Stay On Top", "Exit"]),
                            ("Help", ["Help", "About..."])):
            entry = one("menu item", menu, under=one("menu bar", "Main menu"))
            captions = [n.name for n in reader.walk(entry.accessible)[1:] if n.name]
            expect(captions == items, f"menu {menu} holds {captions}, expected {items}")
        file_menu = one("menu item", "File", under=one("menu bar", "Main menu"))
        stay_on_top = [n for n in reader.walk(file_menu.accessible)
                       if n.name == "Stay On Top"][0]
        expect("enabled" in stay_on_top.states and "checked" not in stay_on_top.states,
               f"Stay On Top is not a usable, unchecked command on X11: {stay_on_top.states}")

        # Sliders with their current values.
        for name, value in (("Video bitrate", 15000), ("Length", 3600), ("File size", 1000)):
            slider = one("slider", name)
            expect(slider.value() == value, f"slider {name} reads {slider.value()}, "
                                             f"expected {value}")

        # Lock buttons: each named after its section, none pressed.
        for name in ("Lock video bitrate", "Lock length", "Lock file size"):
            button = [n for n in nodes if n.name == name]
            expect(len(button) == 1, f"expected one button {name!r}: {button}")
            expect(button[0].role in ("toggle button", "push button"),
                   f"{name} is a {button[0].role}")
            expect(not {"checked", "pressed"} & button[0].states,
                   f"{name} is pressed though nothing is locked: {button[0].states}")

        # The counts with their numbers and units.
        one("label", "3600 seconds.")
        one("label", "90000 frames.")

        # Every list is known by its caption; Qt names it by its item.
        lists = [n for n in nodes if n.role == "combo box"]
        captions = sorted(label for n in lists for label in n.labelled_by(reader.pyatspi))
        expect(captions == sorted(LIST_CAPTIONS.values()),
               f"the lists are labelled by {captions}, expected {sorted(LIST_CAPTIONS.values())}")

        # The editors and their texts.
        expect(one("text", "Video bitrate in Mbps").text() == "1.5000",
               "the video field does not read 1.5000")
        expect(one("text", "File size in MB").text() == "1,000",
               "the file-size field does not read 1,000")
        one("push button", "Copy to Clipboard")
        user.screenshot("walked")
        user.program.process.terminate()
        user.expect_clean_exit()


@scenario("lock-and-move")
def a11y_lock_and_move(user: VeltUser):
    """Through AT-SPI alone: lock the file-size section, move the video slider, read the new
    file size; then Exit from the File menu."""
    user.program.write_settings(KNOWN_STATE)
    with DesktopBus(user.work_dir, user.x.display) as bus:
        reader, app = start_with_screen_reader(user, bus)
        frame = reader.find(app, "frame", "Vantor Velt")
        lock = [n for n in reader.walk(frame.accessible) if n.name == "Lock file size"][0]
        # Announced as a change of state, so that a screen reader says so at once.
        reader.expect_event("object:state-changed",
                            ("object:state-changed:checked", "Lock file size", 1),
                            lambda: lock.do("Press"), "the lock was not announced")
        reader.wait_until(lambda: {"checked", "pressed"} <= reader.find(app, lock.role,
                                                                          lock.name).states,
                          "Lock file size is not pressed after its action")
        others = [n for n in reader.walk(frame.accessible)
                  if n.name in ("Lock video bitrate", "Lock length")
                  and {"checked", "pressed"} & n.states]
        expect(not others, f"other lock buttons pressed too: {others}")

        # 3 Mbps for an hour: 1350 MB.
        reader.find(frame.accessible, "slider", "Video bitrate").set_value(30000)
        size = reader.find(frame.accessible, "slider", "File size")
        reader.wait_until(lambda: size.value() == 1350,
                          lambda: f"the file size reads {size.value()} MB, expected 1350")
        field = reader.find(frame.accessible, "text", "File size in MB")
        # With the thousands separator the field shows.
        expect(field.text() == "1,350", f"the file-size field reads {field.text()!r}")
        expect(reader.find(frame.accessible, "text", "Video bitrate in Mbps").text() == "3.0000",
               "the video field does not follow the slider")
        # The locked section's slider cannot be moved, by a screen reader either.
        expect("enabled" not in size.states or "sensitive" not in size.states,
               f"the locked file-size slider is usable: {size.states}")
        user.screenshot("locked-and-moved")

        exit_item = [n for n in reader.walk(reader.find(frame.accessible, "menu item", "File")
                                            .accessible) if n.name == "Exit"][0]
        exit_item.do(exit_item.actions()[0])
        user.expect_clean_exit()
    expect_written_over(KNOWN_STATE, user.program.settings_text(),
                        velt={"VideoBitrate": "30000", "FileSize": "1350", "LockButton": "3"})


@scenario("walk-about-box")
def a11y_about_box(user: VeltUser):
    """The first-start about box: its tabs, texts and buttons; OK closes it."""
    with DesktopBus(user.work_dir, user.x.display) as bus:
        reader, app = start_with_screen_reader(user, bus)
        dialog = reader.find(app, "dialog", "About")
        nodes = reader.walk(dialog.accessible)
        tabs = [n.name for n in nodes if n.role == "page tab"]
        expect(tabs == ["$ £ € ¥", "Version", "Thank you"], f"the about box's tabs: {tabs}")
        texts = [n for n in nodes if n.role == "label"]
        heard = " ".join(n.name for n in texts)
        for words in ("Vantor Velt is not free of charge.", "Vantor Velt"):
            expect(words in heard, f"no label reads {words!r}; the labels read: "
                                   f"{[n.name for n in texts]}")
        buttons = sorted(n.name for n in nodes
                         if n.role == "push button" and "showing" in n.states)
        expect(buttons == ["OK", "Pay"], f"the about box's buttons: {buttons}")
        user.screenshot("about")
        [n for n in nodes if n.role == "push button" and n.name == "OK"][0].do("Press")
        reader.find(app, "frame", "Vantor Velt")
        # The press reaches the program through the accessibility bus; the box may still be
        # mapped for a moment after the main window is reported.
        user.x.wait_for_no_window("About .*")
        user.x.wait_for_window("Vantor Velt", app=user.program.process)
        user.program.process.terminate()
        user.expect_clean_exit()

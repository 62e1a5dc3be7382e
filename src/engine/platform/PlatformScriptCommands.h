#pragma once
// Script commands of the platform services.
namespace engine {

class ScriptRunner;

/// Adds (replacing commands of the same name):
///   pause-app                  the application pauses, as when the window is minimised
///   resume-app                 the application resumes
///   assert-sound CLIP COUNT    the null audio device has started the clip named CLIP exactly COUNT times
///   assert-host-call METHOD COUNT   the host application was called METHOD exactly COUNT times (journal)
///   host-message OBJECT OPERATION PAYLOAD   a message from the host application, delivered next frame
///   host-video PLACEMENT RESULT [PLAY_AGAIN]  the host's answer to a video, as the stand-in posts it
void RegisterPlatformScriptCommands(ScriptRunner& runner);

}  // namespace engine

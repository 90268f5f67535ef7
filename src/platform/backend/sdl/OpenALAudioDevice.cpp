/*
 * Plays clips through OpenAL by handing out voice ids that map to a small pool of reusable
 * sources. Play uploads the clip's samples once, takes a free source, configures it and starts it,
 * or leaves it waiting while the device is paused. Nothing signals the end of a sound, so Update
 * has to run regularly: it polls the sources, frees the finished ones and then deletes buffers
 * nobody needs. Ids are not reused when a source is, so a call with an old id finds no voice and
 * does nothing.
 */
#include "platform/backend/sdl/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL (on Web Audio) ships no extension header and no per-voice roll-off.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Log.h"

namespace pm {
namespace {

// OpenAL divides by the reference distance; a zero one would silence or blow up a voice.
constexpr float MIN_REFERENCE_DISTANCE = 0.001f;

// With reference 1, maximum 5 and roll-off factor 1, a source at distance 3 gets gain 1 -
// (3-1)/(5-1) = 0.5 from the linear model and 1/3 from the inverse one.
ALenum DistanceModel(AudioRolloff rolloff) {
    return rolloff == AudioRolloff::LINEAR ? AL_LINEAR_DISTANCE_CLAMPED
                                           : AL_INVERSE_DISTANCE_CLAMPED;
}

}  // namespace

struct OpenALAudioDevice::Impl {
    struct Voice {
        ALuint source = 0;
        VoiceId id = 0;  // 0: free
        // Not owning: the entry in buffers keeps the clip alive while a voice uses it.
        const AudioClip* clip = nullptr;
        bool spatial = false;
        bool waitingToStart = false;  // played while paused: starts on resume
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // held, so its address cannot name another clip
        ALuint buffer = 0;                      // 0: the upload failed; not retried
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool perSourceDistanceModel = false;
    bool paused = false;
    // Starts at 1 because 0 marks a free voice and is what Play returns on failure.
    VoiceId nextVoice = 1;
    std::vector<Voice> voices;  // sources are made as needed, up to MAX_VOICES
    bool poolFull = false;      // the driver refused another source
    std::map<const AudioClip*, Buffer> buffers;

    // Several devices may live at once (tests, a device swap); each call uses its own context.
    void Bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Id 0 is refused first, since it would otherwise match the first free voice.
    Voice* Find(VoiceId id) {
        if (id == 0) return nullptr;
        for (Voice& v : voices)
            if (v.id == id) return &v;
        return nullptr;
    }
    const Voice* Find(VoiceId id) const { return const_cast<Impl*>(this)->Find(id); }

    static ALint State(const Voice& v) {
        // Stays stopped if the query fails, as OpenAL then leaves the value untouched.
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state;
    }

    // Ends a voice but keeps its source for the next one. Detaching the buffer matters: OpenAL
    // refuses to delete a buffer that is still attached to a source.
    void Release(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v = Voice{v.source};
    }

    // Reuses a free source before making a new one. The result points into the voices vector, so a
    // later call that adds a source can invalidate it.
    Voice* FreeVoice() {
        for (Voice& v : voices)
            if (v.id == 0) return &v;
        if (poolFull || static_cast<int>(voices.size()) >= MAX_VOICES) return nullptr;
        // Clears any older error, so that the check below speaks for alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            poolFull = true;
            Log::Warning("audio: the device gives no more than " + std::to_string(voices.size()) +
                         " voices");
            return nullptr;
        }
        voices.push_back({source});
        return &voices.back();
    }

    // Uploads a clip on first use and returns the cached buffer afterwards. A failed upload is
    // cached as 0 too, so a bad clip logs one warning rather than one for each Play while its
    // entry lasts.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.buffer;
        Buffer entry{clip, 0};
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alGetError();
        alGenBuffers(1, &entry.buffer);
        const std::vector<int16_t>& samples = clip->samples();
        alBufferData(entry.buffer, format, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("audio: cannot load " + clip->name() + " into the sound device");
            alDeleteBuffers(1, &entry.buffer);
            entry.buffer = 0;
        }
        buffers.emplace(clip.get(), entry);
        return entry.buffer;
    }

    void Place(const Voice& v, const glm::vec3& position) const {
        glm::vec3 p = ToOpenAL(position);
        alSource3f(v.source, AL_POSITION, p.x, p.y, p.z);
    }

    // Sources are recycled, so both paths set position mode and roll-off afresh; otherwise a flat
    // sound could inherit the placement of a spatial one before it.
    void Configure(Voice& v, const VoiceSettings& s) {
        alSourcef(v.source, AL_GAIN, std::max(0.0f, s.volume));
        alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
        // Mostly flat sounds play at the listener; there is no partial blend in OpenAL.
        v.spatial = s.spatialBlend >= 0.5f;
        if (!v.spatial) {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0, 0, 0);
            // Factor 0 turns distance attenuation off.
            alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
            return;
        }
        float reference = std::max(MIN_REFERENCE_DISTANCE, s.minDistance);
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
        Place(v, s.position);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 1);
        alSourcef(v.source, AL_REFERENCE_DISTANCE, reference);
        // Keeps the maximum from falling below the reference: minDistance 5 with maxDistance 2
        // gives 5 and 5.
        alSourcef(v.source, AL_MAX_DISTANCE, std::max(reference, s.maxDistance));
        if (perSourceDistanceModel)
            alSourcei(v.source, AL_DISTANCE_MODEL, DistanceModel(s.rolloff));
    }

    // A buffer goes when no active voice plays it and the map holds the last reference to its
    // clip. A use count of 1 is the map's own, so anything above means someone may play the clip
    // again.
    void DropUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            bool inUse = std::any_of(voices.begin(), voices.end(),
                                     [&](const Voice& v) { return v.id && v.clip == it->first; });
            if (inUse || it->second.clip.use_count() > 1) {
                ++it;
                continue;
            }
            if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        }
    }
};

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open() {
    std::string problem;
    std::unique_ptr<OpenALAudioDevice> device = Open(problem);
    if (!device) Log::Warning(problem);
    return device;
}

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open(std::string& problem) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        problem = "audio: no sound device could be opened; the game plays silently";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context must be current before the extension check and the settings below, which act on
    // the current context.
    if (!context || !alcMakeContextCurrent(context)) {
        problem = "audio: the sound device refused a context; the game plays silently";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    // Each voice has its own roll-off; without the extension all share the logarithmic one.
#ifdef AL_SOURCE_DISTANCE_MODEL
    if (alIsExtensionPresent("AL_EXT_SOURCE_DISTANCE_MODEL")) {
        alEnable(AL_SOURCE_DISTANCE_MODEL);
        impl->perSourceDistanceModel = true;
    }
#endif
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenALAudioDevice::~OpenALAudioDevice() {
    ALCcontext* previous = alcGetCurrentContext();
    impl_->Bind();
    // Sources go before buffers, because an attached buffer cannot be deleted.
    for (Impl::Voice& v : impl_->voices) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, entry] : impl_->buffers)
        if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
    // Leave another device's context current if it was.
    alcMakeContextCurrent(previous != impl_->context ? previous : nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

// Returns 0 when the clip is missing or empty, its upload failed, or no voice is free.
VoiceId OpenALAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                                const VoiceSettings& settings) {
    if (!clip || clip->frames() == 0) return 0;
    impl_->Bind();
    ALuint buffer = impl_->BufferFor(clip);
    if (!buffer) return 0;
    Impl::Voice* v = impl_->FreeVoice();
    if (!v) {
        // The buffer fetched above survives this cleanup, since the caller's reference keeps the
        // clip's use count above 1. While paused, Update returns at once and frees nothing.
        Update(0);  // voices may have ended since the last frame
        v = impl_->FreeVoice();
        if (!v) return 0;
    }
    v->id = impl_->nextVoice++;
    v->clip = clip.get();
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    impl_->Configure(*v, settings);
    v->waitingToStart = impl_->paused;
    if (!impl_->paused) alSourcePlay(v->source);
    return v->id;
}

void OpenALAudioDevice::Stop(VoiceId voice) {
    impl_->Bind();
    if (Impl::Voice* v = impl_->Find(voice)) impl_->Release(*v);
}

bool OpenALAudioDevice::IsPlaying(VoiceId voice) const {
    const Impl::Voice* v = impl_->Find(voice);
    if (!v) return false;
    // Checked before the source state, which does not read as playing until the voice is started.
    if (v->waitingToStart) return true;
    impl_->Bind();
    ALint state = Impl::State(*v);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenALAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    impl_->Bind();
    if (Impl::Voice* v = impl_->Find(voice)) alSourcef(v->source, AL_GAIN, std::max(0.0f, volume));
}

void OpenALAudioDevice::SetVoicePosition(VoiceId voice, const glm::vec3& position) {
    impl_->Bind();
    // Flat voices are skipped: their position is relative to the listener, so a world position
    // would be taken as an offset.
    if (Impl::Voice* v = impl_->Find(voice); v && v->spatial) impl_->Place(*v, position);
}

void OpenALAudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward,
                                    const glm::vec3& up) {
    impl_->Bind();
    glm::vec3 p = ToOpenAL(position), f = ToOpenAL(forward), u = ToOpenAL(up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    // OpenAL expects the forward vector first, then up.
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioDevice::SetMasterGain(float gain) {
    impl_->Bind();
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenALAudioDevice::PauseAll() {
    if (impl_->paused) return;
    impl_->Bind();
    impl_->paused = true;
    // A voice that has already ended stays stopped, so ResumeAll does not replay it and the next
    // Update after that frees it.
    for (Impl::Voice& v : impl_->voices)
        if (v.id && Impl::State(v) == AL_PLAYING) alSourcePause(v.source);
}

void OpenALAudioDevice::ResumeAll() {
    if (!impl_->paused) return;
    impl_->Bind();
    impl_->paused = false;
    for (Impl::Voice& v : impl_->voices) {
        if (!v.id) continue;
        // Starts voices played during the pause along with those it interrupted.
        if (v.waitingToStart || Impl::State(v) == AL_PAUSED) alSourcePlay(v.source);
        v.waitingToStart = false;
    }
}

void OpenALAudioDevice::Update(double /*realDelta*/) {
    // OpenAL keeps its own clock; a paused voice has not ended, whatever its state says.
    if (impl_->paused) return;
    impl_->Bind();
    for (Impl::Voice& v : impl_->voices)
        if (v.id && Impl::State(v) == AL_STOPPED) impl_->Release(v);
    // Runs after the releases, so a clip whose last voice just ended can lose its buffer in the
    // same pass.
    impl_->DropUnusedBuffers();
}

// Counts voices not yet released, so one that has finished still counts until Update runs.
int OpenALAudioDevice::activeVoiceCount() const {
    return static_cast<int>(std::count_if(impl_->voices.begin(), impl_->voices.end(),
                                          [](const Impl::Voice& v) { return v.id != 0; }));
}

unsigned OpenALAudioDevice::sourceOf(VoiceId voice) const {
    const Impl::Voice* v = impl_->Find(voice);
    return v ? v->source : 0;
}

int OpenALAudioDevice::bufferCount() const {
    return static_cast<int>(impl_->buffers.size());
}

}  // namespace pm

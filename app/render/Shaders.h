/*
 * GLSL sources as string constants, in vertex and fragment pairs whose outputs and inputs must
 * agree in name and type or the program will not link. They form a contract with the C++ side:
 * SceneDraw looks uniforms up by name and feeds the mesh attributes by location, so a rename or
 * renumbering has to be made in both places. The shadow pair writes the depths that the mesh
 * fragment shader later compares against, and reuses the mesh shader's locations for position and
 * matrix rows. Sky, edge and particle corners come from gl_VertexID. Each literal starts with
 * #version because nothing may precede that line.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer's programs; written to run on phone GPUs (highp only where
// positions need it, at most four point lights, no derivatives or extensions).
namespace app::shaders {

// Meshes, instanced: the per-instance model matrix (three rows of an affine matrix) and the
// material's parameters ride in vertex attributes, so objects of different materials share a
// draw call.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iDamage;    // rgb tint, a strength
layout(location = 8) in vec4 iEmission;  // rgb emission, a burn level
layout(location = 9) in vec4 iExtra;     // x visibility, y unlit, z rim light
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;  // world → shadow map (u, v, depth)
uniform vec3 uSunDirection;  // the way the light travels
uniform float uShadowNormalOffset;  // metres, at a surface edge-on to the sun
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vDamage;
out vec4 vEmission;
out vec3 vExtra;
out vec3 vShadow;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  // The cofactor matrix is the inverse transpose times the determinant: right for any scale.
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  vNormal = cofactor * aNormal * sign(dot(c0, cross(c1, c2)));
  vColor = aColor * iColor;
  vDamage = iDamage;
  vEmission = iEmission;
  vExtra = iExtra.xyz;
  // The shadow map is read a little off the surface along its normal, more the more the surface
  // turns from the sun: a lit face then never meets its own depths (acne) nor the back faces of
  // thin parts just behind it. Affine, so exact when interpolated.
  vec3 n = normalize(vNormal);
  float nl = clamp(dot(n, -uSunDirection), 0.0, 1.0);
  vec3 lifted = vWorld + n * (uShadowNormalOffset * sqrt(1.0 - nl * nl));
  vShadow = (uShadowMatrix * vec4(lifted, 1.0)).xyz;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// The order of the steps matters: charring changes the albedo before lighting, emission and embers
// are added after it, the damage tint covers both, and fog comes last so that distance hides
// everything alike. Embers peak at burn 0.5, where 4 × 0.5 × 0.5 is 1, and vanish at 0 and 1.
// Point lights fall off with the square: at half their range a quarter remains. sunVisibility()
// returns before dividing by nl when nl is not positive; the sun term is zero there anyway. At
// 0.85 of the shadow radius the fade is half way, so full shadow still lets half the sun through.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vDamage;
in vec4 vEmission;
in vec3 vExtra;
in vec3 vShadow;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec2 uFog;  // start distance, 1 / (end - start)
uniform mediump sampler2DShadow uShadowMap;
uniform vec4 uShadowFocus;   // xyz the centre of the shadowed area, w 1 / its radius (0: off)
uniform vec3 uShadowParams;  // one texel in map units; constant and slope bias in depth units
out vec4 outColor;

// How much of the sun reaches this point: four filtered taps half a texel apart, each a 2 × 2
// comparison, so a 3 × 3 texel footprint; fading out towards the edge of the shadowed area.
float sunVisibility(float nl) {
  if (uShadowFocus.w <= 0.0 || nl <= 0.0 || vShadow.z >= 1.0) return 1.0;
  float edge = length(vWorld - uShadowFocus.xyz) * uShadowFocus.w;
  if (edge >= 0.95) return 1.0;
  // Slope-scaled: surfaces turned away from the sun need more room between the taps and the
  // depths they are compared with.
  float slope = min(sqrt(max(1.0 - nl * nl, 0.0)) / nl, 4.0);
  float depth = vShadow.z - uShadowParams.y - uShadowParams.z * slope;
  float o = 0.5 * uShadowParams.x;
  float lit = textureLod(uShadowMap, vec3(vShadow.xy + vec2(-o, -o), depth), 0.0) +
              textureLod(uShadowMap, vec3(vShadow.xy + vec2(o, -o), depth), 0.0) +
              textureLod(uShadowMap, vec3(vShadow.xy + vec2(-o, o), depth), 0.0) +
              textureLod(uShadowMap, vec3(vShadow.xy + vec2(o, o), depth), 0.0);
  return mix(lit * 0.25, 1.0, smoothstep(0.75, 0.95, edge));
}

float cellNoise(vec3 p) {
  p = fract(p * 0.3183099 + 0.1) * 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 albedo = vColor.rgb;
  // Burning: the surface chars towards soot, with embers glowing in patches half way.
  float burn = clamp(vEmission.a, 0.0, 1.0);
  float cell = cellNoise(floor(vWorld * 2.5));
  albedo = mix(albedo, vec3(0.055, 0.05, 0.045) * (0.7 + 0.6 * cell), burn);
  vec3 embers = vec3(1.0, 0.36, 0.06) * (4.0 * burn * (1.0 - burn)) * step(0.72, cell) * 1.4;

  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float nl = dot(n, -uSunDirection);
  light += uSunColor * max(nl, 0.0) * sunVisibility(nl);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPosition[i].xyz - vWorld;
    float distance = length(d);
    float fade = clamp(1.0 - distance / uPointPosition[i].w, 0.0, 1.0);
    light += uPointColor[i] * fade * fade * max(dot(n, d / max(distance, 0.001)), 0.0);
  }
  // Rim light: edges turned from the camera catch a cool light of their own, in shadow too,
  // so the player's form stands out from the road and from dark corners.
  float facing = clamp(dot(n, normalize(uCameraPosition - vWorld)), 0.0, 1.0);
  float rim = vExtra.z * pow(1.0 - facing, 2.0);
  light += vec3(0.75, 0.85, 1.0) * (rim * 1.6);
  vec3 color = vExtra.y > 0.5 ? albedo : albedo * light;
  color += vec3(0.75, 0.85, 1.0) * (rim * 0.18);
  color += vEmission.rgb + embers;
  color = mix(color, vDamage.rgb, clamp(vDamage.a, 0.0, 1.0));
  float fog = clamp((length(vWorld - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  color = mix(color, uFogColor, fog);
  outColor = vec4(color, vColor.a * clamp(vExtra.x, 0.0, 1.0));
}
)";

// The shadow map: opaque meshes seen from the sun, depth only, instanced like the mesh pass.
// What lies nearer the sun than the map's near end is flattened onto it rather than clipped, so
// a tall or flying caster still throws its shadow.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uLightViewProjection;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uLightViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  gl_Position.z = max(gl_Position.z, -1.0);
}
)";

// Nothing to compute: the depth comes from gl_Position and there is no colour output, but a GL ES
// program still needs a fragment stage. The vertex stage builds world positions from the same
// three rows as kMeshVertex, and the two must stay in step or shadows would part from their
// objects. Its clamp compares z with -1, which is the near plane only while w is 1, so the light's
// matrix has to be orthographic. A caster at z -1.6 is moved to -1 and keeps its x and y.
inline constexpr const char* kShadowFragment = R"(#version 300 es
void main() {}
)";

// The sky: one triangle over the whole screen; each pixel looks up its view ray.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;  // of the camera's rotation only
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vRay = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunColor;
uniform vec3 uSunDirection;  // the way the light travels
uniform float uSunSize;      // radians
uniform vec4 uCloudColor;
uniform float uCloudCover;
uniform float uRotation;     // radians
out vec4 outColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
  vec3 d = normalize(vRay);
  // The first few degrees above the horizon stay hazy, so the sky meets the fog without a crease.
  float up = pow(max(d.y, 0.0), 0.5) * smoothstep(0.0, 0.05, d.y);
  vec3 color = d.y > 0.0 ? mix(uHorizonColor, uSkyColor, up)
                         : mix(uHorizonColor, uGroundColor, pow(min(-d.y * 5.0, 1.0), 0.6));
  if (d.y > 0.0 && uCloudColor.a > 0.0) {
    float c = cos(uRotation), s = sin(uRotation);
    vec2 xz = vec2(c * d.x - s * d.z, s * d.x + c * d.z);
    vec2 uv = xz / (d.y + 0.15) * 1.5;
    float n = noise(uv) * 0.55 + noise(uv * 2.3 + 7.0) * 0.3 + noise(uv * 5.1 + 3.0) * 0.15;
    float cover = smoothstep(1.0 - uCloudCover, 1.25 - uCloudCover, n) * smoothstep(0.01, 0.07, d.y);
    color = mix(color, uCloudColor.rgb, cover * uCloudColor.a);
  }
  float toSun = dot(d, -uSunDirection);
  float disc = smoothstep(cos(uSunSize * 1.15), cos(uSunSize * 0.85), toSun);
  color += uSunColor * (pow(max(toSun, 0.0), 48.0) * 0.35);
  color = mix(color, uSunColor * 1.4, disc);
  outColor = vec4(color, 1.0);
}
)";

// Particles: camera-facing quads, one instance each.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec4 iCenter;  // xyz, size
layout(location = 1) in vec4 iColor;
layout(location = 2) in float iRotation;  // radians
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
  float c = cos(iRotation), s = sin(iRotation);
  vec2 turned = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
  vec3 world = iCenter.xyz + (uCameraRight * turned.x + uCameraUp * turned.y) * iCenter.w;
  vCorner = corner * 2.0;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform float uAdditive;
out vec4 outColor;
void main() {
  float a = vColor.a * smoothstep(1.0, 0.35, length(vCorner));
  // Additive blending adds rgb × a; alpha blending mixes by a.
  outColor = uAdditive > 0.5 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

// Lines: ribbons built on the CPU; `aAcross` runs -1..1 over the width for soft edges.
inline constexpr const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform mat4 uViewProjection;
out vec4 vColor;
out float vAcross;
void main() {
  vColor = aColor;
  vAcross = aAcross;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The ribbon is solid over the inner 55 percent of its half width and fades to nothing at the rim;
// at vAcross 0.775, half way through the fade, half the alpha is left. The sign of vAcross does
// not matter, only its distance from the middle. The output follows the same uAdditive convention
// as the particles, so a change to one shader's blending should be made in the other too. The
// width is already in the vertex positions, so the ribbons must be rebuilt when the view changes
// if they are to keep facing the camera.
inline constexpr const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vAcross;
uniform float uAdditive;
out vec4 outColor;
void main() {
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, abs(vAcross)));
  outColor = uAdditive > 0.5 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

// Edge smoothing after the 3D view where there is no multisampling. The pixel's four neighbours
// tell how much contrast it sits in and which way the edge through it runs; flat pixels end
// there. Edge pixels are then read again along the edge, whose average
// blends the two sides of a stair step as coverage would; if that strays beyond the
// neighbours' range (a thin detail), the nearer pair of reads is used instead.
inline constexpr const char* kEdgeVertex = R"(#version 300 es
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Pixels are fetched by gl_FragCoord, so the target must match the picture in size and must not be
// the picture itself. The contrast needed is an eighth of the brightest value but at least 0.03:
// at 0.8 it is 0.1, at 0.2 it is 0.03. Take an upright edge with w 0, e 1 and n and s 0.5: dir is
// (0, -1), reduce 0.0625 and scale 16, so the clamp leaves 8 texels along the edge. The near reads
// then lie 1.33 texels away and the wide ones 4. reduce also keeps the division from zero.
inline constexpr const char* kEdgeFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uPicture;  // the 3D view, linear filtering
uniform vec2 uTexel;         // 1 / the picture's size
out vec4 outColor;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec4 centre = texelFetch(uPicture, p, 0);
  float n = luma(texelFetch(uPicture, p + ivec2(0, 1), 0).rgb);
  float s = luma(texelFetch(uPicture, p + ivec2(0, -1), 0).rgb);
  float e = luma(texelFetch(uPicture, p + ivec2(1, 0), 0).rgb);
  float w = luma(texelFetch(uPicture, p + ivec2(-1, 0), 0).rgb);
  float m = luma(centre.rgb);
  float lo = min(m, min(min(n, s), min(e, w)));
  float hi = max(m, max(max(n, s), max(e, w)));
  if (hi - lo < max(0.03, hi * 0.125)) {
    outColor = centre;
    return;
  }
  // Across the gradient: the way the edge runs, stretched along its longer axis.
  vec2 dir = vec2(s - n, w - e);
  float reduce = max((n + s + e + w) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 near = 0.5 * (textureLod(uPicture, uv - dir / 6.0, 0.0).rgb +
                     textureLod(uPicture, uv + dir / 6.0, 0.0).rgb);
  vec3 wide = near * 0.5 + 0.25 * (textureLod(uPicture, uv - dir * 0.5, 0.0).rgb +
                                   textureLod(uPicture, uv + dir * 0.5, 0.0).rgb);
  float l = luma(wide);
  outColor = vec4(l < lo || l > hi ? near : wide, centre.a);
}
)";

// The user interface: screen-pixel quads, textured (sprites, text) or plain (a white texel).
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites, text and plain quads share this one program: a white texel leaves the vertex colour as
// it is. Alpha is multiplied as well, so a vertex alpha of 0.5 halves a sprite's opacity, while
// the colour is not multiplied by alpha here. The vertex stage maps pixels to clip space with y
// upwards: on a 1920 × 1080 screen (0, 0) becomes (-1, -1) and (960, 540) the centre. The quads
// share one depth, so overlaps rely on drawing them back to front.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace app::shaders

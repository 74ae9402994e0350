# Builds the frame benchmark's level in Godot 3 from scene_export's scene.json, then times its frames.
# Run by run.py as the project's main loop: godot3 --path PROJECT -s scene_builder.gd, with the
# setting to try in the environment:
#   PEER_SCENE      the scene.json to draw
#   PEER_INSTANCES  "multimesh" (one MultiMeshInstance per mesh) or "mesh" (a MeshInstance each)
#   PEER_LIGHTING   "pixel" (Godot's lighting per pixel), "vertex" (Godot's, per vertex) or "own"
#                   (unshaded: our frame's sun, sky light and fog worked out per vertex, as ours does)
#   PEER_WARMUP, PEER_FRAMES   frames let go before timing, and frames timed
#   PEER_SHOT       where to save the first timed frame's picture (PNG), if anywhere
# Prints one line: "peer_frame_ms MEDIAN P10 P90 mean MEAN draw_calls N objects N vertices N", the
# frame intervals' median, tenth and ninetieth percentiles and mean, and Godot's counts of a frame.
# Our axes are left-handed (z forward), Godot's right-handed: the world is mirrored in z, the camera
# with it, so the picture comes out the same way round.
extends SceneTree

const MIRROR = Vector3(1, 1, -1)

# Every material's shader: the vertex's own colour, tinted by the instance's where its alpha says,
# then (by kind and lighting) left for Godot to light, lit as our frame lights it, or turned into a
# blob shadow's darkening.
const SHADER = """shader_type spatial;
render_mode {modes};
uniform vec4 tint = vec4(1.0);
uniform vec3 sun_dir; uniform vec3 sun_color; uniform vec3 sky_light; uniform vec3 ground_light;
uniform vec3 eye; uniform vec3 fog_color; uniform vec3 sun_haze; uniform vec2 fog;
varying vec3 v_color;
varying float v_alpha;
void vertex() {
	vec4 t = {tint};
	vec3 w = (WORLD_MATRIX * vec4(VERTEX, 1.0)).xyz;
	float dist = length(w - eye);
	float f = max(dist - fog.x, 0.0) * fog.y;
	vec3 c = mix(COLOR.rgb, t.rgb * COLOR.rgb, COLOR.a);
	{colour}
	{to_linear}
	v_color = c;
	v_alpha = t.a;
}
void fragment() {
	ALBEDO = v_color;
	{fragment}
}
"""

# Our frame's world shader, step by step: the sun, the sky's and the ground's light, the fog.
const OWN_LIGHT = """vec3 c0 = WORLD_MATRIX[0].xyz, c1 = WORLD_MATRIX[1].xyz, c2 = WORLD_MATRIX[2].xyz;
	vec3 n = normalize(mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * NORMAL);
	float sun = max(dot(n, -sun_dir), 0.0);
	vec3 ambient = mix(ground_light, sky_light, n.y * 0.5 + 0.5);
	vec3 lit = c * (ambient + sun_color * sun);
	vec3 toward = (w - eye) / max(dist, 0.001);
	vec3 haze = fog_color + sun_haze * pow(max(dot(toward, -sun_dir), 0.0), 6.0);
	c = mix(haze, lit, exp(-f * f));"""

# A blob shadow multiplies what lies under it, darkest in its middle, fading with the fog.
const SHADOW_COLOUR = "c = vec3(1.0 - COLOR.r * t.a * exp(-f * f));"

var warmup = 60
var frames = 300
var shot = ""
var times = []
var last = 0
var count = 0
var draw_calls = 0
var objects = 0
var vertices = 0
var linear = false
var materials = {}
var shaders = {}
var light = {}


func _initialize():
	OS.vsync_enabled = false
	Engine.target_fps = 0
	var env = OS.get_environment("PEER_WARMUP")
	if env != "":
		warmup = int(env)
	env = OS.get_environment("PEER_FRAMES")
	if env != "":
		frames = int(env)
	shot = OS.get_environment("PEER_SHOT")
	# The GLES3 renderer lights in linear light; GLES2 lights the colours as they are.
	linear = OS.get_current_video_driver() == OS.VIDEO_DRIVER_GLES3
	var file = File.new()
	if file.open(OS.get_environment("PEER_SCENE"), File.READ) != OK:
		printerr("scene_builder: cannot read PEER_SCENE=", OS.get_environment("PEER_SCENE"))
		quit(1)
		return
	var parsed = JSON.parse(file.get_as_text())
	file.close()
	if parsed.error != OK:
		printerr("scene_builder: scene.json: ", parsed.error_string, " at line ", parsed.error_line)
		quit(1)
		return
	build(parsed.result, OS.get_environment("PEER_INSTANCES"), OS.get_environment("PEER_LIGHTING"))


func _idle(_delta):
	var now = OS.get_ticks_usec()
	count += 1
	if count > warmup + 1:
		times.append((now - last) / 1000.0)
	last = now
	if count == warmup + 1:
		draw_calls = VisualServer.get_render_info(VisualServer.INFO_DRAW_CALLS_IN_FRAME)
		objects = VisualServer.get_render_info(VisualServer.INFO_OBJECTS_IN_FRAME)
		vertices = VisualServer.get_render_info(VisualServer.INFO_VERTICES_IN_FRAME)
		if shot != "":
			var image = root.get_texture().get_data()
			image.flip_y()
			image.save_png(shot)
			# Saving took time of its own: start the timed frames after it.
			last = OS.get_ticks_usec()
	if times.size() >= frames:
		var n = times.size()
		var total = 0.0
		for t in times:
			total += t
		times.sort()
		print("peer_frame_ms %.3f %.3f %.3f mean %.3f draw_calls %d objects %d vertices %d" % [
				times[n / 2], times[n / 10], times[n - 1 - n / 10], total / n, draw_calls, objects, vertices])
		quit(0)
	return false


func vec3(a):
	return Vector3(a[0], a[1], a[2])


func mirrored(a):
	return vec3(a) * MIRROR


# A column-major 4x4 (as GL keeps it) of a rigid placement in our axes, as a Godot transform in its
# own: the matrix conjugated by the mirror in z.
func placement(m):
	var basis = Basis(Vector3(m[0], m[1], -m[2]), Vector3(m[4], m[5], -m[6]), Vector3(-m[8], -m[9], m[10]))
	return Transform(basis, Vector3(m[12], m[13], -m[14]))


func color(a):
	return Color(a[0], a[1], a[2], a[3] if a.size() > 3 else 1.0)


func build_mesh(m):
	var positions = PoolVector3Array()
	var normals = PoolVector3Array()
	var colors = PoolColorArray()
	var p = m["positions"]
	var nr = m["normals"]
	var c = m["colors"]
	var n = p.size() / 3
	positions.resize(n)
	normals.resize(n)
	colors.resize(n)
	for i in range(n):
		positions[i] = Vector3(p[3 * i], p[3 * i + 1], -p[3 * i + 2])
		normals[i] = Vector3(nr[3 * i], nr[3 * i + 1], -nr[3 * i + 2])
		colors[i] = Color(c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3])
	var indices = PoolIntArray(m["indices"])
	var arrays = []
	arrays.resize(Mesh.ARRAY_MAX)
	arrays[Mesh.ARRAY_VERTEX] = positions
	arrays[Mesh.ARRAY_NORMAL] = normals
	arrays[Mesh.ARRAY_COLOR] = colors
	arrays[Mesh.ARRAY_INDEX] = indices
	var mesh = ArrayMesh.new()
	mesh.add_surface_from_arrays(Mesh.PRIMITIVE_TRIANGLES, arrays)
	return mesh


# The shader of a kind of instance: "solid", "translucent" or "shadow"; `tint` is where the
# instance's colour comes from (the MultiMesh's custom data, or a material's uniform).
func shader_for(kind, lighting, tint):
	var key = kind + lighting + tint
	if shaders.has(key):
		return shaders[key]
	var modes = "cull_disabled"
	if kind == "shadow":
		modes += ", unshaded, blend_mul, depth_draw_never"
	elif lighting == "own":
		modes += ", unshaded"
	elif lighting == "vertex":
		modes += ", vertex_lighting"
	if kind == "translucent":
		modes += ", depth_draw_never"
	var colour = ""
	if kind == "shadow":
		colour = SHADOW_COLOUR
	elif lighting == "own":
		colour = OWN_LIGHT
	var fragment = ""
	if kind == "translucent":
		fragment += "ALPHA = v_alpha;\n"
	if kind != "shadow" and lighting != "own":
		fragment += "ROUGHNESS = 1.0; SPECULAR = 0.0;\n"
	# GLES3 lights and blends in linear light and turns it to sRGB as it writes a pixel (HDR off or
	# not); GLES2 takes the colours as they are.
	var code = SHADER.format({
		"modes": modes,
		"tint": "INSTANCE_CUSTOM" if tint == "custom" else "tint",
		"colour": colour,
		"to_linear": "c = pow(c, vec3(2.2));" if linear else "",
		"fragment": fragment,
	})
	var shader = Shader.new()
	shader.code = code
	shaders[key] = shader
	return shader


func material_for(kind, lighting, tint, tint_color):
	var key = [kind, lighting, tint, tint_color]
	if materials.has(key):
		return materials[key]
	var m = ShaderMaterial.new()
	m.shader = shader_for(kind, lighting, tint)
	for name in light:
		m.set_shader_param(name, light[name])
	# A plain vector: GLES3 would take a Color to linear light, and the shader does that itself.
	m.set_shader_param("tint", Plane(tint_color.r, tint_color.g, tint_color.b, tint_color.a))
	if kind == "translucent":
		m.render_priority = 1
	elif kind == "shadow":
		m.render_priority = 2
	materials[key] = m
	return m


func kind_of(instance, shadow_mesh):
	if int(instance["mesh"]) == shadow_mesh:
		return "shadow"
	if instance["color"][3] < 0.99:
		return "translucent"
	return "solid"


func build(data, instancing, lighting):
	var l = data["light"]
	var cam = data["camera"]
	# The uniforms our frame's world shader takes, in Godot's axes.
	light = {
		"sun_dir": -mirrored(l["toSun"]),
		"sun_color": vec3(l["sunColor"]),
		"sky_light": vec3(l["sky"]),
		"ground_light": vec3(l["ground"]),
		"eye": mirrored(cam["position"]),
		"fog_color": vec3(l["fog"]),
		"sun_haze": vec3(l["sunHaze"]),
		"fog": Vector2(l["fogStart"], l["fogScale"]),
	}
	var world = Spatial.new()
	root.add_child(world)

	var meshes = {}
	for m in data["meshes"]:
		meshes[int(m["id"])] = build_mesh(m)
	var shadow_mesh = int(data["shadowMesh"])

	if instancing == "mesh":
		for inst in data["instances"]:
			var node = MeshInstance.new()
			node.mesh = meshes[int(inst["mesh"])]
			node.transform = placement(inst["model"])
			node.material_override = material_for(kind_of(inst, shadow_mesh), lighting, "uniform", color(inst["color"]))
			node.cast_shadow = GeometryInstance.SHADOW_CASTING_SETTING_OFF
			world.add_child(node)
	else:
		var groups = {}
		for inst in data["instances"]:
			var key = [int(inst["mesh"]), kind_of(inst, shadow_mesh)]
			if not groups.has(key):
				groups[key] = []
			groups[key].append(inst)
		for key in groups:
			var list = groups[key]
			var mm = MultiMesh.new()
			mm.transform_format = MultiMesh.TRANSFORM_3D
			mm.custom_data_format = MultiMesh.CUSTOM_DATA_FLOAT
			mm.mesh = meshes[key[0]]
			mm.instance_count = list.size()
			for i in range(list.size()):
				mm.set_instance_transform(i, placement(list[i]["model"]))
				mm.set_instance_custom_data(i, color(list[i]["color"]))
			var node = MultiMeshInstance.new()
			node.multimesh = mm
			node.material_override = material_for(key[1], lighting, "custom", Color(1, 1, 1, 1))
			node.cast_shadow = GeometryInstance.SHADOW_CASTING_SETTING_OFF
			world.add_child(node)

	# The camera: our view matrix is a rigid placement's inverse with z flipped, so the view times
	# the mirror is rigid, and its inverse is the camera's placement in Godot's axes.
	var v = cam["view"]
	var view = Transform(Basis(Vector3(v[0], v[1], v[2]), Vector3(v[4], v[5], v[6]), -Vector3(v[8], v[9], v[10])),
			Vector3(v[12], v[13], v[14]))
	var camera = Camera.new()
	camera.transform = view.affine_inverse()
	var p = cam["projection"]
	camera.fov = cam["fovY"]
	camera.near = p[14] / (p[10] - 1.0)
	camera.far = p[14] / (p[10] + 1.0)
	world.add_child(camera)
	camera.current = true

	# The sun, the sky and the fog, for Godot's own lighting; with our own lighting the materials
	# carry them and only the sky is Godot's.
	var to_sun = mirrored(l["toSun"]).normalized()
	var sun_color = vec3(l["sunColor"])
	var energy = max(sun_color.x, max(sun_color.y, sun_color.z))
	if lighting != "own":
		var sun = DirectionalLight.new()
		var up = Vector3.UP if abs(to_sun.y) < 0.99 else Vector3.FORWARD
		sun.transform = Transform.IDENTITY.looking_at(-to_sun, up)
		sun.light_color = Color(sun_color.x / energy, sun_color.y / energy, sun_color.z / energy)
		sun.light_energy = energy
		sun.light_specular = 0.0
		sun.shadow_enabled = false
		world.add_child(sun)
	var sky = ProceduralSky.new()
	sky.sky_top_color = color(l["zenith"])
	sky.sky_horizon_color = color(l["horizon"])
	sky.ground_horizon_color = color(l["fog"])
	sky.ground_bottom_color = color(l["fog"])
	sky.sun_color = Color(sun_color.x / energy, sun_color.y / energy, sun_color.z / energy)
	sky.sun_energy = energy
	sky.sun_latitude = rad2deg(asin(clamp(to_sun.y, -1.0, 1.0)))
	sky.sun_longitude = rad2deg(atan2(to_sun.x, to_sun.z)) + 180.0
	sky.texture_size = ProceduralSky.TEXTURE_SIZE_256
	sky.radiance_size = Sky.RADIANCE_SIZE_32
	var environment = Environment.new()
	environment.background_mode = Environment.BG_SKY
	environment.background_sky = sky
	environment.ambient_light_color = color(l["sky"])
	environment.ambient_light_energy = 1.0
	environment.ambient_light_sky_contribution = 0.0
	environment.tonemap_mode = Environment.TONE_MAPPER_LINEAR
	if lighting != "own":
		var fog_end = l["fogStart"] + 2.42 / max(l["fogScale"], 1e-6)
		environment.fog_enabled = true
		environment.fog_color = color(l["fog"])
		environment.fog_sun_color = Color(l["fog"][0] + l["sunHaze"][0], l["fog"][1] + l["sunHaze"][1],
				l["fog"][2] + l["sunHaze"][2])
		environment.fog_sun_amount = 1.0
		environment.fog_depth_enabled = true
		environment.fog_depth_begin = l["fogStart"]
		environment.fog_depth_end = fog_end
		environment.fog_depth_curve = 0.6
		environment.fog_height_enabled = false
	var world_environment = WorldEnvironment.new()
	world_environment.environment = environment
	world.add_child(world_environment)

	build_hud(data["hud"])


# The HUD: its rectangles as flat colour panels and its texts as labels in the game's font.
func build_hud(items):
	var layer = CanvasLayer.new()
	root.add_child(layer)
	var fonts = {}
	for item in items:
		var r = item["rect"]
		if item.has("text"):
			var size = int(round(item["size"]))
			if not fonts.has(size):
				var data = DynamicFontData.new()
				data.font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
				var font = DynamicFont.new()
				font.font_data = data
				font.size = size
				fonts[size] = font
			var label = Label.new()
			label.text = item["text"]
			label.rect_position = Vector2(r[0], r[1])
			label.rect_size = Vector2(r[2], r[3])
			label.valign = Label.VALIGN_CENTER
			label.align = [Label.ALIGN_LEFT, Label.ALIGN_CENTER, Label.ALIGN_RIGHT][int(item["align"])]
			label.add_font_override("font", fonts[size])
			label.add_color_override("font_color", color(item["color"]))
			if item["shadow"]:
				label.add_color_override("font_color_shadow", Color(0, 0, 0, 0.5))
			layer.add_child(label)
		else:
			var panel = ColorRect.new()
			panel.rect_position = Vector2(r[0], r[1])
			panel.rect_size = Vector2(r[2], r[3])
			panel.color = color(item["color"])
			layer.add_child(panel)

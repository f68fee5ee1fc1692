"""Key poses: an animation is a list of (time, pose), a pose maps a bone to its rotation in
degrees added to the setup pose, or to (rotation, dx, dy) with a translation as well."""


def P(*bases, **over):
    out = {}
    for b in bases:
        out.update(b)
    out.update(over)
    return out


def keyed(anim, frames, curve="smooth"):
    bones = []
    for _, pose in frames:
        for b in pose:
            if b not in bones:
                bones.append(b)
    for b in bones:
        moves = any(isinstance(p.get(b), tuple) for _, p in frames)
        rk, mk = [], []
        for t, p in frames:
            v = p.get(b, 0)
            if isinstance(v, tuple):
                r, dx, dy = v
            else:
                r, dx, dy = v, 0, 0
            rk.append((t, r))
            mk.append((t, dx, dy))
        anim.rot(b, rk, curve)
        if moves:
            anim.move(b, mk, curve)
    return anim

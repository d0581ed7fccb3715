/*
 * Steps a shot forward on the physics clock and settles what it meets. Set must be called after
 * creation, since speed and damage start at zero; `gone` then marks a shot already spent while its
 * object awaits removal.
 */
#include "battle/Projectile.h"

#include "bonuses/BonusFactory.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "world/IDamageable.h"

namespace Orvane::Cannon {

using namespace Platform;

void Projectile::Set(float lifetime, float newSpeed, float newDamage, bool newInvincible) {
    speed = newSpeed;
    damage = newDamage;
    invincible = newInvincible;
    Destroy(Owner(), lifetime);
}

void Projectile::OnFixedStep() {
    Transform& t = GetTransform();
    glm::vec3 next = t.Position() + t.Forward() * speed * Time::FixedDeltaTime();
    if (rb)
        rb->MovePosition(next);
    else
        t.SetPosition(next);
}

void Projectile::OnCollision(Collider& other) {
    // More contacts can arrive before the object is removed; a spent shot must not hurt a second
    // target.
    if (gone) return;
    // Tested before targets and without regard to `invincible`, so a wall also stops a shot that
    // flies on through enemies.
    if (other.Owner().CompareTag("Wall")) {
        gone = true;
        Destroy(Owner());
        return;
    }
    IDamageable* target = other.Owner().GetComponent<IDamageable>();
    if (!target) return;
    // Each target is hit once, also by a shot that flies on.
    if (coll) Physics::IgnoreCollision(*coll, other);
    if (explosion)
        BonusFactory::SpawnBomb(GetTransform().Position(), damage, explosionRadius);
    else
        target->Damage(damage);
    if (!invincible) {
        gone = true;
        Destroy(Owner());
    }
}

void Projectile::OnTriggerEnter(Collider& other) {
    if (gone) return;
    IDamageable* target = other.Owner().GetComponent<IDamageable>();
    if (!target) return;
    if (coll) Physics::IgnoreCollision(*coll, other);
    // A trigger takes the plain damage and does not end the shot, whatever `explosion` and
    // `invincible` say.
    target->Damage(damage);
}

void from_json(const Json& j, Projectile& projectile) {
    Read(j, "explosion", projectile.explosion);
    Read(j, "explosionRadius", projectile.explosionRadius);
}

} // namespace Orvane::Cannon

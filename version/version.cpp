// Build information; filled in by the version module.
namespace vornalt::version {}

#pragma once

namespace standin {

class StandinServer;

// The users resource as the sign-up and the user menu use it:
//   POST users/                  owner sign-up, a multipart form (name,
//                                email, password, type "owner", optional
//                                photo); 422 with `errors` for a used or
//                                malformed e-mail, a short name or a weak
//                                password. The new owner has no company.
//   POST users/change-password   {current_password, new_password} for the
//                                signed-in user: the current one compared
//                                exactly, the new one by the sign-up rule.
//   GET  redirect/manage-employee  302 to /tutorial/manage-employee, a local
//                                page standing in for the tutorial video.
void addUserRoutes(StandinServer& server);

}  // namespace standin

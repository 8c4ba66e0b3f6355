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
//   POST users/update            the signed-in user's own profile, a
//                                multipart form (id, name, email, optional
//                                photo); 403 for another user's id, 422 with
//                                `errors` for an e-mail in use or malformed, a
//                                short name or a photo that is no picture. The
//                                photo is then served under
//                                /images/users/uploaded/. Answers the user.
//   PUT  user-preferences        {hide_edit_order_button,
//                                hide_retroactive_fields,
//                                hide_quick_sale_button}, all three booleans,
//                                kept on the user (auth/me carries them).
//   GET  redirect/manage-employee  302 to /tutorial/manage-employee, a local
//                                page standing in for the tutorial video.
void addUserRoutes(StandinServer& server);

}  // namespace standin

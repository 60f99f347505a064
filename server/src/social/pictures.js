'use strict';
// The picture a player shows to others: a bot's picture under the image base URL, a player's own
// picture URL as last given, or none.

const MAX_PICTURE_URL_LENGTH = 2048;

function pictureOf(account, imageBase) {
  if (account.is_bot) return account.pro_pic ? `${imageBase}${account.pro_pic}` : '';
  const pic = account.pro_pic || '';
  return /^https?:\/\//.test(pic) && pic.length <= MAX_PICTURE_URL_LENGTH ? pic : '';
}

module.exports = { pictureOf, MAX_PICTURE_URL_LENGTH };

#include "Exception.h"
#include "MarketplaceCredentials.h"
#include "PgQuery.h"

namespace wv {

TMarketplaceCredentials MarketplaceCredentialsFromTable(TPgConnection& conZud) {
  TPgQuery query(conZud, "SELECT seller_id::text AS seller_id, api_key, api_secret, "
                         "store_front_code, seller_name, fus_orar, adresa_api "
                         "FROM trendyol_api_cont");
  query.Open();
  if (query.Eof())
    throw Exception("Lipsesc datele de acces la Trendyol: administratorul firmei le trece in "
                    "tabela trendyol_api_cont");
  TMarketplaceCredentials credentials{
      query.FieldByName("seller_id").AsString(),   query.FieldByName("api_key").AsString(),
      query.FieldByName("api_secret").AsString(),  query.FieldByName("store_front_code").AsString(),
      query.FieldByName("seller_name").AsString(), query.FieldByName("fus_orar").AsString(),
      query.FieldByName("adresa_api").AsString()};
  CheckMarketplaceCredentials(credentials);
  // The records carry no seller name: without the row's, every line would have none.
  if (credentials.SellerName.empty())
    throw Exception("Lipseste numele vanzatorului in tabela trendyol_api_cont (seller_name): "
                    "fara el fiecare linie ar avea campul sellerName gol");
  return credentials;
}

} // namespace wv
